// One skill of one unit. In battle it is a networked object of its own that binds itself to its
// caster; on sheets and cards it is a local copy that is never cast. Its object's name is its name.
//
//   skill->StartRoutine(skill->Cast(target));
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_set.h"
#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/skills/rules/skill_rules.h"
#include "game/skills/skill_description.h"
#include "rooms/client/networked.h"

namespace tharn {

namespace rooms {
class View;
}
class Character;
class SkillIcon;
class Ui;
struct SoundClip;

struct SkillIconOptions {
  bool inGame = false;
  bool autocast = false;  // Goes among the HUD's autocasts rather than into a slot.
  int numItems = 1;
  bool disabled = false;  // Cannot be dragged.
  int layerIndex = -1;
  Ref<Object> inTransform{};  // Without it: its place on the HUD, or else the skill's own object.
  bool noTooltip = false;
  bool isMoveIngame = false;
  bool ingameAdd = false;
};

// How a skill has reached a unit.
struct SkillHit {
  Vec3 impactPosition{};  // Where the number shows.
  Vec3 skillPosition{};   // Where the effect was: pushes lead away from it.
  float extraMod = 1;     // Multiplies the damage or the healing.
  bool isCrit = false;
  int instanceIndex = 0;
  bool forceCrit = false;
  bool ignoreEffects = false;           // No slow, push or pull.
  float setStun = 0;                    // Above 0, in place of the skill's own.
  float setBonusFromMovedDistance = 0;  // Likewise, for how far the victim has been knocked back.
};

class Skill : public Component, public rooms::Networked, public SkillRules {
 public:
  // Wired by the template.
  Template _skillIcon, _areaCastable, _areaFutureTarget;

  Ref<rooms::View> view;
  Ref<Character> caster;  // Empty on most cards.
  // Whether the account that it is built from owns it, so that its mastery bonuses and its choice of
  // autocasts apply. UpdateValues sets it when it is given an account.
  bool belongsToUser = false;
  int id = 0;  // Of the server's record.
  int amount = 0;
  bool isNewSkill = false, isInGame = false, isMuted = false, disabled = false;
  KeyCode shortcut = KeyCode::None;
  Ref<SkillIcon> icon;

  std::vector<std::string> descriptions;
  std::string description;

  SharedAnimationSet animator;
  Template _travelingPrefab;
  const SoundClip* soundEffectOnHit = nullptr;
  const SoundClip* soundEffectOnCast = nullptr;
  const SoundClip* soundEffectOnLand = nullptr;
  const SoundClip* soundEffectOnStart = nullptr;
  const SoundClip* soundEffectOnBlocked = nullptr;

  float coolingDown = 0;  // Seconds left; ready at 0 and below.

  // The current use.
  Vec3 startPosition;
  std::vector<Ref<Character>> victims;
  int damageDone = 0;
  int numberOfUses = 0;
  int numberOfSubUses = 0;  // Uses begun by the patterns of several uses.

  // Definition and binding (skill.cpp)

  // As in SkillRules, with the name, the caster and the stage filled in.
  void SkillVariables(const UserData* user, const SkillBuildOptions& options = {});
  void UpdateValues(const UserData* user = nullptr, bool isSkillChoice = false);
  // Fills `descriptions` and `description`. The style's `detailed` comes from the preferences.
  void BuildDescription(CardStyle style = {});
  SkillContext Context(const UserData* user) const;
  float aoeOffset() const;
  void Disable() { disabled = true; }

  // Remote calls of the caster's owner. The first is sent again when the skill changes slots.
  void AssignSkill(int charaViewId, std::string name, int slot, int skillMastery, bool updateValues,
                   bool firstTime, bool ingameAdd);
  void SetParentRPC(int parentViewID);

  // The wait that a freshly bound skill begins with.
  void ResetCooldown();
  // Sets `coolingDown` and counts it down on game time.
  void StartCooldown(float seconds);

  // What the player sees of it, and its slot on the server (skill_interface.cpp)

  Routine CreateIcon(SkillIconOptions options);
  // A negative `draftId` stands for no draft. With `update` the record is then fetched anew.
  Routine Equip(int slot, bool update, int switchWithSlot, int draftId);
  // The first half of a use by hand: shows the range, until a click on the map casts it.
  void Use(bool byShortcut);

  // Casting, on the caster's owner (skill_casting.cpp, skill_patterns.cpp)

  // Start it on the skill. A `target` of zero has the skill aim; with `autoaim` it then gives up
  // when there is nobody to aim at. `collider` is the body of the unit that is aimed at.
  Routine Cast(Vec3 target = {}, Ref<Collider> collider = {}, bool autoaim = false);

  // Aiming (skill_aiming.cpp)

  // Zero when there is nothing to aim at.
  Vec3 FinalClickTarget(bool isAutocast, bool autoaim);
  Vec3 TeleportTarget(const std::string& cardinal) const;
  Ref<Character> FindEnemy(bool furthest, bool prioGuardians) const;
  Ref<Character> FindClosestAlly(bool notfullhp) const;
  // The target pulled into reach of the caster; -1 stands for the skill's own range.
  Vec3 FinalTarget(Vec3 target, float thisRange = -1) const;

  // Hits, on the caster's owner (skill_damage.cpp, skill_help.cpp, skill_control.cpp)

  bool HitsCharacters(Character& victim) const;
  void Damage(Character& victim, const SkillHit& hit);
  void Help(Character& victim, const SkillHit& hit);
  // From 80 to 120 per cent of the value.
  static int RandomRange(float stat);

  // Remote calls on which only the victim's owner acts.
  void RequestStun(int targetID, float stunLength);
  void RequestMove(int targetID, Vec3 position, float speed, int casterColliderViewId,
                   int skillViewId);

  void DeclareCalls(rooms::CallTable& calls) const override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Ref<Ui> Hud() const;
  bool WasSentByOwnerOf(const Character& unit) const;
  void ChooseEffect();
  void JoinCaster();
  void RefreshValues();
  Routine ReduceCooldowns();

  void ShowOnBar(bool wasMoved, bool ingameAdd);
  Ref<Object> IconParent(const SkillIconOptions& options) const;
  float ShownRange() const;
  Routine ShowRangeOnMap();

  bool IsReady(bool asAutocast) const;
  void BeginTrying();
  void BeginUse();
  void FreeCaster();
  void Vanish();

  Vec3 AimAtEnemy();
  Vec3 AimAtAlly();

  bool RevivesShades() const;
  void StealLife(Character& victim, int dealt);
  void RestoreHealth(Character& victim, int points, Vec3 shownAt, bool isCrit);
  void Wound(Character& victim, const SkillHit& hit, int points, int dealt, bool isCrit);
  void Stun(Character& victim, float seconds);
  void Displace(Character& victim, Vec3 skillPosition);
  void Throw(Character& victim, Vec3 destination, Ref<Character> puller);

  RoutineHandle coolingdownCOR_;
};

}  // namespace tharn
