// Moving skills between the battle's slots, which is done in a pause.
#include <gmock/gmock.h>

#include <mutex>

#include "base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/data/cst.h"
#include "game/sheet/skill_icon.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"
#include "rooms/client/client.h"
#include "support/game/autopilot.h"
#include "support/game/staged_fight.h"

namespace tharn {
namespace {

// Gives null for an empty slot, so callers check the result before using it, unless they know that
// the slot is filled.
Ref<Skill> InSlot(Character& unit, int slot) {
  for (const Ref<Skill>& skill : unit.skillList) {
    if (skill->slotEquipped == slot) return skill;
  }
  return nullptr;
}

// The same unit as another client sees it.
Character& CopyOn(Gamer& gamer, const Character& unit) {
  // Makes the other client's world the current one for the lookup. The view's id is the same on
  // all clients, which is how the copy is found; it must exist there, since the result is
  // dereferenced.
  const World::Scope scope(gamer.world);
  return *gamer.world.Use<rooms::Client>().Find<Character>(unit.view->Id());
}

TEST(BattleSlots, InAPauseSkillsSwapPlacesForEveryoneAndLeavingTheUltimateCostsItsCharge) {
  Party party;
  Gamer& host = NewFighter(party, "Isolde");
  Gamer& guest = NewFighter(party, "Tristan");
  StartEmptyBattle(party, host, {&guest});
  Player& unit = UnitOf(host);
  const Ref<Skill> first = InSlot(unit, 1), second = InSlot(unit, 2), third = InSlot(unit, 3);
  ASSERT_TRUE(first && second && third);
  // Log lines may come from another thread, so both the writing and the later reading of heard
  // take this lock.
  std::mutex heardMutex;
  std::vector<std::string> heard;
  const Log::Listener listener{[&](Log::Level, std::string_view line) {
    const std::scoped_lock lock(heardMutex);
    heard.emplace_back(line);
  }};

  const std::vector<Ref<SkillSlot>>& slots = StageOf(host)->ui->uiSkills->slots;
  // Not while the fight goes on.
  host.Drag(first->icon->Self(), slots[2]->Self()).Wait(0.5f);
  EXPECT_EQ(first->slotEquipped, 1);

  // A level's choice pauses the shared game.
  unit.GainXP(50);
  // The card is awaited but not tapped, because choosing it would end the pause that the moves
  // below need.
  host.WaitToTap("Card 1").Wait(1);
  ASSERT_TRUE(StageOf(host)->showing);
  // The defense slot takes no skill from elsewhere: the first one stays in slot 1, and the log
  // says why.
  host.Drag(first->icon->Self(), slots[Cst::DEFENSE_SLOT]->Self()).Wait(0.5f);
  EXPECT_EQ(first->slotEquipped, 1);
  // Slot 2 is taken, so the two skills change places, and the guest's copies must follow.
  host.Drag(first->icon->Self(), slots[2]->Self()).Wait(0.5f);
  EXPECT_EQ(first->slotEquipped, 2);
  EXPECT_EQ(second->slotEquipped, 1);
  EXPECT_EQ(InSlot(CopyOn(guest, unit), 2)->Name(), first->Name());
  EXPECT_EQ(InSlot(CopyOn(guest, unit), 1)->Name(), second->Name());
  {
    const std::scoped_lock lock(heardMutex);
    EXPECT_THAT(heard,
                testing::IsSupersetOf({std::string("defense slot"),
                                       fmt::format("moving {} from 1 to 2", first->Name()),
                                       fmt::format("moving {} from 2 to 1", second->Name())}));
  }

  host.Drag(third->icon->Self(), slots[Cst::ULTIMATE_SLOT]->Self()).Wait(0.5f);
  ASSERT_EQ(third->slotEquipped, Cst::ULTIMATE_SLOT);
  EXPECT_EQ(InSlot(CopyOn(guest, unit), Cst::ULTIMATE_SLOT)->Name(), third->Name());
  unit.enemyHits = 5;
  // Read while the skill is still the ultimate, as the move away must start this cooldown in full
  // and not that of slot 3. It also takes the five hits gathered as charge.
  const float ultimateCooldown = third->cooldown;
  host.Drag(third->icon->Self(), slots[3]->Self()).Wait(0.5f);
  EXPECT_EQ(third->slotEquipped, 3);
  EXPECT_FALSE(InSlot(unit, Cst::ULTIMATE_SLOT));
  EXPECT_EQ(unit.enemyHits, 0);
  EXPECT_EQ(third->coolingDown, ultimateCooldown);

  // The breaker is framed as the ultimate is only once it has been aimed or used.
  host.Drag(first->icon->Self(), slots[Cst::ULTIMATE_SLOT]->Self()).Wait(0.5f);
  host.Drag(second->icon->Self(), slots[Cst::COMBOBREAKER_SLOT]->Self()).Wait(0.5f);
  ASSERT_TRUE(first->isUltimate() && second->isComboBreaker());
  // Each ready, so that its frame shows in full.
  unit.enemyHits = 1e6f;
  unit.damageReceived = 1000000;
  for (const Ref<Skill>& skill : {first, second, third}) {
    skill->coolingDown = 0;
    skill->icon->UpdateCD(true);
  }
  // The third skill is back in an ordinary slot, so its border serves as the measure for the other
  // two.
  const Color plain = third->icon->border->color;
  EXPECT_NE(first->icon->border->color, plain);
  EXPECT_EQ(second->icon->border->color, plain);
  second->icon->InactiveBorder();
  EXPECT_EQ(second->icon->border->color, first->icon->border->color);
}

// A skill still carried when the game goes on is let go where it came from.
TEST(BattleSlots, ASkillCarriedWhenThePauseEndsGoesBack) {
  Party party;
  Gamer& player = NewFighter(party, "Isolde");
  StartEmptyBattle(party, player);
  StageManager& stage = *StageOf(player);
  const Ref<Skill> carried = InSlot(UnitOf(player), 1);
  // Dragging moves the icon's parent, so its position tells whether the skill is being carried.
  Object& holder = *carried->icon->Self().Parent();
  const Vec3 place = holder.Position();
  player.Tap("Gear").Wait(0.5f);
  ASSERT_TRUE(stage.showing);

  // The drag is done in single steps so that the button is still held when the pause ends.
  player.Hover(carried->icon->Self()).Hold(KeyCode::Mouse0).Wait(0.3f).MoveTo({0, 0}).Wait(0.1f);
  // Makes sure that the skill really is on its way; otherwise finding it in its old place would
  // prove nothing.
  ASSERT_NE(holder.Position(), place);
  player.Do([&] { stage.UnpauseGame(false); });
  ASSERT_FALSE(stage.showing);
  // Let go over slot 2, where a drop during the pause would have swapped the skills.
  player.MoveTo(stage.ui->uiSkills->slots[2]->Self().Position().XY()).Release(KeyCode::Mouse0);
  player.Wait(0.2f);
  EXPECT_EQ(carried->slotEquipped, 1);
  EXPECT_EQ(holder.Position(), place);
  // The icon has to react to the pointer again, or the skill couldn't be picked up in the next
  // pause.
  EXPECT_TRUE(carried->icon->myCollider->IsEnabled());
}

}  // namespace
}  // namespace tharn
