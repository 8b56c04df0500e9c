/*
 * Builds a pet on each client from one list of creation values, which CreationData writes and
 * OnCreate and StartingSkills read back by place. In SetUp the owner then sends out the skills and
 * the maximum health. Each client notices the pet's death by itself, but only the owner announces
 * it, and IsDefeated then schedules removal or recovery.
 */
#include "game/units/pet.h"

#include <fmt/format.h>

#include "base/ordered_map.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/battle_ui/ui.h"
#include "game/data/pet_data.h"
#include "game/stage/stage_manager.h"
#include "game/units/layers.h"
#include "game/units/player.h"
#include "game/units/player_status.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kSize = 0.25f;  // of the guardian that it takes after
constexpr float kTimeToRecover = 12;
constexpr float kTimeAsCorpse = 4;

// Places in the creation data.
constexpr int kSkills = 4;
// The order must match the list in CreationData. With four skills, names start at 4 and masteries
// at 8, hunger is at 12 and the subslot at 13.
enum : size_t {
  kKind,
  kTier,
  kLevel,
  kOwner,
  kSkillNames,
  kMasteries = kSkillNames + kSkills,
  kHungry = kMasteries + kSkills,
  kSubslot,
};

}  // namespace

rooms::Values Pet::CreationData(const PetData& pet, int ownerViewId) {
  // clang-format off
  return {pet.type, pet.tier, pet.level, ownerViewId,
          pet.skill1, pet.skill2, pet.skill3, pet.skill4,
          pet.mastery_skill1, pet.mastery_skill2, pet.mastery_skill3, pet.mastery_skill4,
          pet.feed_left == 0, pet.subslot};
  // clang-format on
}

void Pet::DeclareCalls(rooms::CallTable& calls) const {
  // SetUp also sends StartingSkills, which is not among the calls added here, so the base class's
  // list is needed too.
  Character::DeclareCalls(calls);
  calls.Add<&Pet::SetMaxHealth>("SetMaxHealth", rooms::From::Owner);
  calls.Add<&Pet::IsDefeated>("IsDefeated", rooms::From::Owner);
}

void Pet::OnCreate() {
  Self().name = type = view->CreationValue<std::string>(kKind);
  tier = view->CreationValue<int>(kTier, 1);
  level = view->CreationValue<int>(kLevel, 1);
  // The owner may not be found, which is why OnStartPlaying checks it before using its name.
  owner = Use<rooms::Client>().Find<Player>(view->CreationValue<int>(kOwner));
  hungry = view->CreationValue<bool>(kHungry);
  subslot = view->CreationValue<int>(kSubslot);
  if (!view->IsMine()) SetLayer(Layer::kOtherPlayer);
  Character::OnCreate();
}

void Pet::OnFrame() {
  Character::OnFrame();
  if (!EnterFight(view->IsMine())) return;
  // Setting dying at once keeps the animation and the call from being repeated every frame while
  // health stays at zero.
  if (health <= 0 && !dying) {
    dying = true;
    ShowBar(false);
    PlayAnimIfNotAlready("death");
    if (view->IsMine()) view->Call<&Pet::IsDefeated>(InRoomOrder(true));
  }
}

void Pet::OnStartPlaying() {
  if (owner) Self().name = fmt::format("{} ({}'s Pet)", type, owner->Name());
}

void Pet::SetUp() {
  // On a copy the owner's word may have come first.
  const int imposedHealth = maxHealth;
  static_cast<UnitStats&>(*this) = PetStats(type, tier, level, hungry);
  // The assignment above overwrites maxHealth along with the other stats. SetMaxHealth clears
  // loading, so false here means the owner's figure is already in: if 900 came first and the table
  // says 800, 900 stays.
  if (!loading) maxHealth = imposedHealth;
  Resize(kSize);
  Dress();
  if (type == "Vulpyro") status->SetActive(false);

  if (view->IsMine()) {
    view->Call<&Character::StartingSkills>(rooms::Target::AllBuffered);
    view->Call<&Pet::SetMaxHealth>(rooms::Target::AllBuffered, maxHealth);
  } else if (ui->player && ui->player->hideAllyAnims && ui->player->IsAlly(this)) {
    skin->SetActive(false);
  }
}

void Pet::StartingSkills() {
  OrderedMap<std::string, int> skills;
  for (int i = 0; i < kSkills; ++i) {
    const auto name = view->CreationValue<std::string>(kSkillNames + i);
    // Empty names are unused places. The skill at 6 takes its mastery from 10, or 1 if that value
    // is missing.
    if (!name.empty()) skills.Set(name, view->CreationValue<int>(kMasteries + i, 1));
  }
  for (const auto& [name, mastery] : skills) AddSkill(name, mastery);
}

void Pet::SetMaxHealth(int maximum) {
  ResetHealth(maximum, maximum);
  loading = false;
}

void Pet::IsDefeated() {
  RemoveAllBuffsAndDebuffs();
  CancelMove();
  LieDown();
  // In the arena a defeated pet is removed after lying there for a while; in other modes, or with
  // no stage manager, it is healed instead.
  if (stageManager && stageManager->gameMode == "arena") {
    CallLater("DestroySelf", kTimeAsCorpse, [this] { DestroySelf(); });
  } else {
    CallLater("FullHeal", kTimeToRecover, [this] { FullHeal(); });
  }
}

}  // namespace tharn
