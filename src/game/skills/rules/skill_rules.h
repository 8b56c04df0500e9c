// A skill without a scene: its definition and final values as functions of its name, mastery, slot
// and mods, an account record and a snapshot of its caster. The `Skill` component derives from it;
// the server uses it as it is.
//
//   SkillRules skill("Fireball", 3);
//   skill.SkillVariables(&user);
//   skill.UpdateValues(&user, false);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/skill_records.h"
#include "game/skills/rules/skill_definition.h"

namespace tharn {

struct UserData;

enum class CasterKind { None, Player, Pet, Demon, Guardian };

// What the rules need to know of the unit that casts. The default is no unit, as on a card.
struct CasterSnapshot {
  CasterKind kind = CasterKind::None;
  std::string type;  // A guardian's or pet's kind, such as "Vulpyro".
  int tier = 1;
  bool glaciusTouch = false;
  bool isShade = false;
  float power = 0, range = 0, aoe = 0, cdreduc = 0, recoverySpeed = 0, castSpeed = 0, moveSpeed = 0;
  float bodySize = 0;  // The mean of its body's width and height.
  const UserData* user = nullptr;
};

// What the rules need to know of the scene. Read during a call and never kept.
struct SkillContext {
  CasterSnapshot caster;
  const UserData* owner = nullptr;  // The account that the skill itself belongs to, if any.
  bool testMode = false;     // The test grounds try skills as given, whatever the account owns.
  bool usesPointer = false;  // The HUD has more manual slots when it is played with a pointer.
};

struct SkillBuildOptions {
  // Without a previewed mod: changes `trueMastery`, for good. With one: -1 shows the skill before
  // the mod.
  int masteryAlteration = 0;
  bool updateValues =
      false;  // Takes slot, mastery and mods from the account's record of the skill.
  const ModData* modData = nullptr;  // A mod to preview.
  bool switchInGame = false;         // The skill has just been moved to another slot during a run.
};

// The numbers that casting, effects, hits and cards read.
struct SkillValues {
  float damage = 0, heal = 0, buffAmount = 0;
  float range = 0, aoe = 0;
  float duration = 0;
  float moveSpeed = 0;
  float cdreduc = 0;  // The factor that the caster's cooldown reduction comes to.
  float cooldown = 0, castTime = 0, recoveryTime = 0;
  int finalNumberOfInstances = 0;
  int finalMaxPierce = 0;
  float finalTravelingSpeed = 0, finalTimeToActivation = 0;
  float KBTime = 0, stunTime = 0;
  float finalSlowAmount = 0, finalSlowDuration = 0;
  float finalLifesteal = 0;
};

class SkillRules : public SkillDefinition, public SkillValues {
 public:
  SkillRules() = default;
  explicit SkillRules(std::string_view name, int startingMastery = 1);

  // What the skill is built from.
  std::string skillName;
  int trueMastery = 1;  // Before the account's bonuses.
  int slotEquipped =
      -1;  // 0 to 10 on the bar, or one of the special slots in Cst; -1 is not equipped.
  bool is_starter = false;
  std::vector<ModData> dbMods, itemMods;

  std::vector<ModData> mods;  // Both of the above, as the last build applied them.
  bool autocast = false;

  // Builds the definition afresh. `user` gives the skill's record and its level bonuses, and may be
  // null.
  void SkillVariables(const UserData* user, const SkillBuildOptions& options,
                      const SkillContext& context);
  // The same for a skill that belongs to `user` and has no caster.
  void SkillVariables(const UserData* user, const SkillBuildOptions& options = {});

  // Turns the definition into final values, with the stats of `user` or else those of the caster.
  // An offer or a comparison (`isSkillChoice`) leaves out what the ultimate and combo breaker slots
  // do. May be repeated.
  void UpdateValues(const UserData* user, bool isSkillChoice, const CasterSnapshot& caster = {});

  void GetSkillDBData(const UserData& user);
  void SetAutocast(bool switchInGame, const SkillContext& context);

  bool isUltimate() const;
  bool isComboBreaker() const;
  bool isMultiProjLikeBlizzard() const { return skillName == "Blizzard"; }
  bool CanAutocast() const;
  // Whether its effect moves with the caster.
  bool followsCaster() const;

  // "buff", "heal", "attack" or "movement"; empty for a skill that is none of them.
  std::string MainType() const;
  // "ultimate", "breaker", "autocast" or "active".
  std::string SlotToString() const;
  // The name of the animation set that its effect plays.
  std::string AnimName() const;

  // How far in front of a caster with a body of that size an area is centred.
  float aoeOffset(float bodyHalfWidth, float bodyHalfHeight) const;
  // Casting by itself costs no time, so it is paid for with a longer cooldown.
  float CooldownForAutocasts() const;
  // The gold that its next mod costs.
  int ModPrice() const;

  static float LevelBonus(int level);

 private:
  void TakeItemMods(const UserData& user);

  // As the build left it, so that every pass of UpdateValues starts from the same place.
  SkillTuning definedTuning_;
};

}  // namespace tharn
