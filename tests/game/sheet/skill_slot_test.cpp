#include "game/sheet/skill_slot.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/sheet/show_player.h"
#include "game/skills/skill.h"
#include "scenes/sheet/icons.h"
#include "support/world_test.h"

namespace tharn {
namespace {

class SkillSlotLocks : public WorldTest {
 protected:
  SkillSlotLocks() {
    world.Make([&](Object& root) {
      // Never shown: the slots only read its account and role.
      Object& holder = root.AddChild("Sheet");
      holder.SetActive(false);
      sheet = holder.Add<ShowPlayer>();
      for (int slot = 0; slot <= Cst::AUTOCAST_SLOT; ++slot) {
        slots.push_back(BuildSkillSlot(root, slot));
        slots.back()->showPlayer = sheet;
      }
    });
    sheet->user = user;
  }

  // The numbers of the open slots.
  std::vector<int> Open() {
    std::vector<int> open;
    for (const Ref<SkillSlot>& slot : slots) {
      slot->UpdateLocks();
      EXPECT_EQ(slot->myCollider->IsEnabled(), !slot->IsLocked()) << slot->slot;
      if (!slot->IsLocked()) open.push_back(slot->slot);
    }
    return open;
  }

  std::shared_ptr<UserData> user = std::make_shared<UserData>();
  Ref<ShowPlayer> sheet;
  std::vector<Ref<SkillSlot>> slots;
};

TEST_F(SkillSlotLocks, OnlyTheDefenceIsLockedOnTheOwnSheet) {
  EXPECT_EQ(Open(), (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

// A draft opens the autocasts one by one, and the ultimate and the breaker as its rewards.
TEST_F(SkillSlotLocks, ADraftOpensWhatItHasWon) {
  sheet->isForDrafts = true;
  user->autocastSlots = 2;
  EXPECT_EQ(Open(), (std::vector{1, 2, 3, 4, 5, 6}));
  user->unlocked_ultimate = true;
  EXPECT_EQ(Open(), (std::vector{1, 2, 3, 4, 5, 6, 11}));
  user->unlocked_breaker = true;
  user->autocastSlots = 0;
  EXPECT_EQ(Open(), (std::vector{1, 2, 3, 4, 11, 12}));
}

// The breaker casts itself whether or not its skill would.
TEST_F(SkillSlotLocks, TheBreakerAndWhatCastsItselfArePulsing) {
  Skill& skill = Instantiate<Skill>(SkillTileTemplate());
  const auto pulsing = [&](int slot, bool filled) {
    slots[slot]->skill = filled ? &skill : nullptr;
    slots[slot]->UpdateAutocastAnim();
    return slots[slot]->AutocastAnim->IsActive();
  };
  EXPECT_FALSE(pulsing(2, true));
  EXPECT_TRUE(pulsing(Cst::COMBOBREAKER_SLOT, true));
  EXPECT_FALSE(pulsing(Cst::COMBOBREAKER_SLOT, false));
  skill.autocast = true;
  EXPECT_TRUE(pulsing(2, true));
}

}  // namespace
}  // namespace tharn
