// Everything that stands and fights in the arena: the common part of Player, Pet, Demon and
// Guardian. Every client of the room has a copy of each unit. The owner's copy decides, and the
// others follow through remote calls and the state stream.
//
// The unit's own object stays where it was created and holds its skills; `mover` walks the map.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/data/game_records.h"
#include "game/units/unit_stats.h"
#include "rooms/client/networked.h"
#include "rooms/client/view.h"

namespace tharn {

class Animator;
class AreaCircle;
class BuffAnim;
class Character;
class GameVariables;
class Image;
class Map;
class PlayerStatus;
class Skill;
class SoundSource;
class StageManager;
class Ui;
struct SkillData;
struct Sprite;
struct UserData;

// A running buff or slow. It keeps what is needed to undo it, since it may outlive its skill.
struct Buff {
  int id = 0;
  Ref<Skill> skill;
  std::string skillName;
  float amount = 0;
  float duration = 0;
  bool hastensCasts = false;
  bool isOwnUltimate = false;
};

// How a move is made. The default is a plain walk.
struct MoveOptions {
  Ref<Skill> skill{};  // makes it a dash, charge, jump or teleport
  std::string charaAnim = "move";
  Ref<Collider> targetCollider{};  // stops short of this
  bool dontStopAnim = false;
  bool isKB = false;
  bool noRecoveryTime = false;
  bool moveAgainTowardsTarget = false;  // walks on to where it was sent, if the skill falls short
  bool addFlip = false;                 // moves backwards
  bool waitForEndAnim = false;
  bool dontEndCast = false;
  float addSlow = 0;
  float extraRange = 0;
  float KBSpeed = 0;  // units a second; a knockback of speed 0 takes no time
  Ref<Skill> kbSkill{};
  bool untilReached = false;  // follows `targetCollider` as that moves
  bool imuneKB = false;
  bool isDodge = false;
};

// One use of a skill. A cast may consist of several.
struct SkillUse {
  Vec3 startingPos{};  // zero for the caster's own body
  bool endsCast = true;
  bool cancelMove = true;
  Ref<Character> reAim{};  // aims at this unit instead, if it can still be attacked
};

class Character : public Component, public UnitStats, public rooms::Networked {
 public:
  // Kind

  virtual bool IsPlayer() const { return false; }
  virtual bool IsPet() const { return false; }
  virtual bool IsDemon() const { return false; }
  virtual bool IsGuardian() const { return false; }
  bool IsPlayerOrPet() const { return IsPlayer() || IsPet(); }
  // Whether this is `ui->player`, the unit of the person at this client.
  bool IsLocalPlayer() const;

  // The template's parts. The last group may be absent.

  Ref<rooms::View> view;
  Ref<Object> mover;
  Ref<Collider> myCollider;  // on `mover`
  Ref<Image> skin;
  Ref<Animator> animator;
  Ref<SoundSource> audioSource;
  Ref<Object> stunAnim, reviveAnim, powerBuff;

  Ref<PlayerStatus> status;
  Ref<Object> colliderVisual, colliderVisualInner;
  Ref<Image> colliderVisualBorder;
  Ref<Object> auraGO, fullsetsGO;
  // At the feet, and scaled so that what is drawn to fit a player fits this figure.
  Ref<Object> worn;

  // The scene, from AssignGameObj on.

  Ref<GameVariables> game;
  Ref<StageManager> stageManager;
  Ref<Ui> ui;

  // Who it is

  std::string type;  // the creature or skin
  std::string aura;
  const Sprite* frontIcon = nullptr;
  int playerid = 0;
  std::shared_ptr<UserData> user;  // a player's account, once it is known
  bool isBot = false;
  bool isSpectator = false;
  Ref<Character> owner;  // a pet's player
  int subslot = 0;       // a pet's place among its owner's pets

  // What its items give a player.
  bool canReviveShades = false, invisibleOnTeleport = false, thunderFury = false;
  float bonusDamageLowHP = 0;
  float critModifierBonus = 0, magicCritModifierBonus = 0, physicalCritModifierBonus = 0;
  float willReviveAt = 0;
  bool hasRevivedFromArtifact = false;

  // Life (character.cpp)

  int health = 0;  // may fall below 0
  bool loading = true;
  bool dying = false;
  bool isShade = false;
  bool isAlly = false;  // of the local or the watched player

  // Those of `mover`; they hide the component's own.
  Vec3 Position() const { return mover->Position(); }
  void SetPosition(Vec3 position) { mover->SetPosition(position); }
  // The physics layer of its body; see layers.h.
  void SetLayer(int layer) { mover->layer = layer; }

  bool IsFullHP() const { return health >= maxHealth; }
  void ReceiveDamage(int damage);
  void ReceiveHealing(int healing, bool log);
  // Heals that share of the maximum, or fully at 0, on every client, and readies the unit again.
  void BigHeal(float healAmount);
  void FullHeal();
  // Removes the unit and its skills from every client. Only the owner's call counts.
  void DestroySelf();

  void OnCreate() override;
  void OnFrame() override;

  // Remote calls and statistics (character_calls.cpp)

  // Absent in the test grounds. By skill name, or by "pet" and the pet's slot.
  std::optional<OrderedMap<std::string, int>> skillResults, skillResultsHealing;
  // By the attacker's view id. A pet's damage also counts for its owner.
  OrderedMap<int, int> damageReceivedThisStage, damageReceivedTotal;
  float enemyHits = 0;     // charges the ultimate
  int damageReceived = 0;  // charges the combo breaker
  int damageDone = 0;
  int damageToGuardians = 0, damageToDemons = 0, damageToPlayers = 0, damageToSelf = 0;
  int healToPlayers = 0, utilityToPlayers = 0, helpToPlayers = 0, healSelf = 0;
  int demonsKilled = 0, playersKilled = 0, deathsNumber = 0;
  bool gotHit = false, gotHitThisStage = false;
  std::vector<PlayerQuest> accomplishedQuests;

  void DeclareCalls(rooms::CallTable& calls) const override;
  void Stream(rooms::StateStream& stream) final;
  // For calls that everyone must run in one order: through the server, unless alone in the room.
  static rooms::Target InRoomOrder(bool buffered);

  void AssignGameObj();
  virtual void StartingSkills() {}
  void AddToGame();
  void GainPower(float percent);
  void SetDamageDone(std::string skillName, std::string targetType, int damage);
  void SetDamageReceived(int attackerViewID, int damage);
  void SetHealingDone(std::string skillName, std::string targetType, int healing);
  void SetUtilityDone(std::string skillName, std::string targetType, int amount);
  // The unit of every collider within `reach` of its body, itself included.
  std::vector<Ref<Character>> HitAroundSelf(float reach);

  // Animation and facing (character_animation.cpp)

  std::string lastCardinal = "E";
  std::string lastMoveCardinal;
  std::string currentAnim;
  float currentAnimSpeed = 1;  // of the cast, which a stun freezes
  Vec2 originalScale{1, 1};    // of `skin`
  int originalOrder = 1;

  // The facing from the unit towards a point.
  std::string Cardinal(Vec3 point) const;
  void FlipTowards(Vec3 startingPos, Vec3 point);
  // A demon has one facing and is mirrored to look west.
  void FlipX(bool yesNo, bool forceFlip);
  void PlayAnim(std::string anim);
  // The owner's request, which every copy then plays. Only a reset ends "death".
  void PlayLocalAnim(std::string animName, bool reset = false);
  void PlayAnimIfNotAlready(std::string animName);
  void Idle();
  void PlayAchievementSound();

  // Buffs, slows and stuns (character_buffs.cpp)

  std::vector<Buff> buffs, debuffs;
  std::vector<Ref<BuffAnim>> currentBuffAnims;
  float currentSlowMultiplier = 0;  // the sum of its slows
  bool isStunned = false;
  float currentStunStart = 0, currentStunLength = 0;
  bool isImune = false;
  bool isInvisible = false;
  bool isBuffedByUlti = false;
  std::vector<std::string> imuneKBReasons;

  void BuffEffect(Ref<Skill> skill);
  void RequestDebuff(int skillViewId);
  void BreakSlows();
  void RemoveAllBuffsAndDebuffs();
  Routine RemoveCurrentBuffAnim(Ref<BuffAnim> buffAnim, float duration);
  void RemoveInvisible();
  void RemoveStun();

  // Levels within a run (character_levels.cpp)

  int xp = 0;  // beyond the last level
  int inGameLevel = 0;

  void SetDemonsKilled(std::string demon, int elite);
  void SetXPGuardianKill();
  void GainXP(int amount);
  // With the master's XP and level, or with -1 for this unit's own.
  void LevelUp(int masterXp, int newInGameLevel);
  // Levels that come while an offer is open wait their turn. Tells whether one is open now.
  bool OfferNextLevel(bool pickAtOnce = false);
  // Gives a new skill a slot, or raises an owned one to that mastery.
  void PickSkill(const std::string& name, int mastery, bool isNew);

  // Movement (character_movement.cpp). A unit moves only on its owner's client.

  RoutineHandle currentMoveCoroutine;
  bool isTryingToMove = false;
  bool isTeleporting = false;  // a skill's move waits out its cast time
  bool isKnocked = false;
  bool isCharging = false;
  bool airborne = false;
  bool isCurrentMoveKB = false, isCurrentMoveSkill = false;
  bool isCurrentMoveAerial = false, isCurrentMoveAIDodge = false;
  Ref<Skill> currentKBSkill;
  Vec3 kbStartPos;
  float currentSpeed = 0;
  Vec3 currentDestination;
  Ref<Collider> gettingPushed;  // the running motion steps out of this

  // Start it on the unit: `unit->StartRoutine(unit->MoveTowardsTarget(point, {.addSlow = 1}))`.
  Routine MoveTowardsTarget(Vec3 moveTarget, MoveOptions options = {});
  bool IsMoving() const { return currentMoveCoroutine.IsRunning(); }
  // Its player's orders to walk are ignored meanwhile.
  bool IsBusy() const {
    return isKnocked || isAttacking || isStunned || isTeleporting || !isCasting.empty();
  }
  void CancelMove(bool forceCancelSkills = false);
  // Seconds per unit of distance.
  float MoveAnimTime(float thisSpeed, float addSlow = 0, bool ignoreSlow = false) const;
  // Where to stop, `margin` short of the collider or that far behind it.
  Vec2 ClosestPointNoTouching(const Collider& collider, float margin, bool backside = false) const;
  void GetOutOfCollider(const Collider& collider, float margin, float extraPush);
  bool IsCloseEnough(const Collider& collider, float wantedDistance) const;
  void PerformTeleport(Vec3 newPosition, double timestamp);

  // Enemies and targets (character_targets.cpp)

  Ref<Character> target, latestTarget;
  std::vector<Ref<Character>> potentialEnemies;
  bool gottenFirstTarget = false;
  bool isTakingBonus = false;  // makes it fair game for other players

  // Starts the fighting logic, which acts on the master, or for a pet on its owner's client.
  void Play();
  bool IsEnemy(Ref<Character> chara) const;
  bool IsAlly(Ref<Character> chara) const { return !IsEnemy(chara); }
  // Whether `enemy` may attack this unit.
  bool IsTargettableForAttack(Ref<Character> enemy) const;
  std::vector<Ref<Character>> Enemies();
  virtual void ChooseTar();
  bool IsReadyToMove() const;
  bool IsReadyToAttack() const;

  // Fighting (character_fighting.cpp) and aiming (character_aiming.cpp)

  Ref<Skill> skillToCast;
  bool previousSkillWasHelpful = false;

  Ref<Skill> ChooseSkill();
  bool IsHealViable() const;
  bool IsWayInRange(Ref<Skill> skill, Ref<Character> victim) const;
  // Where the enemy will be when the skill gets there. A speed of -1 stands for the enemy's own.
  Vec2 SmartAim(Ref<Skill> skill, Ref<Character> enemy, float maxAngle = 45,
                float setSpeed = -1) const;
  // Where to run to meet the enemy.
  Vec2 SmartMove(Ref<Character> enemy) const;
  static Vec2 ApplyMaxAngle(Vec2 ourPosition, Vec2 enemyPosition, Vec2 targetDestination,
                            float maxAngle);

  // Casting (character_casting.cpp)

  std::vector<Ref<Skill>> skillList;
  std::vector<Ref<Skill>> nextAutocasts;
  std::vector<Ref<Skill>> isTryingToCast, isTryingToCastNonAutocast;
  std::vector<Ref<Skill>> isCasting, isCastingNonAutocast;
  bool isAttacking = false;
  bool isRecovering = false;

  // What the local player is aiming.
  Ref<Skill> skillBeingUsed;
  bool skillBeingUsedByShortcut = false;
  Ref<Object> skillRangeArea;
  Ref<AreaCircle> skillFutureTargetArea;
  RoutineHandle skillRangeCor;

  // One use of a skill; start it on the unit.
  Routine AttackTarget(Ref<Skill> skill, Vec3 point, SkillUse use);
  void EndCast(Ref<Skill> skill);
  void SetSkill(int skillViewId, Vec3 startingPos, Vec3 point, std::string uniqueId, bool muzzle,
                int instanceIndex);
  void ExplodeTargetProjectile(std::string uniqueId);
  void AddSkill(const SkillData& skillData, bool updateValues, bool ingameAdd);
  void AddSkill(std::string_view skillName, int mastery);
  void UpdateNextAutocasts();
  void DeclareCastingCalls(rooms::CallTable& calls) const;

 protected:
  Map& CurrentMap() const;
  // Whether the stage lets enemies and pets fight yet.
  bool HasFightStarted() const;
  // The start of the frame of a unit that the stage brings in. It is set up in the first frame that
  // has the stage and `MaySetUp`, and starts to play in the first frame of the fight in which
  // `playsHere`. Tells whether the fight is on.
  bool EnterFight(bool playsHere);
  virtual bool MaySetUp() const { return true; }
  virtual void SetUp() {}
  virtual void OnStartPlaying() {}
  // Puts on the figure of `type`.
  void Dress();
  // Makes the whole unit that many times as large, where it stands.
  void Resize(float factor);
  void ShowBar(bool shown);
  // Sets health and maximum at once, without the bar's animation.
  void ResetHealth(int current, int maximum);
  // For a unit whose routines were stopped, and so will never finish what they began.
  void ForgetCasts();
  // Takes a defeated unit out of the fight, and lays it below those still standing.
  void LieDown();
  // Of several at one distance, the first.
  void TakeNearest(const std::vector<Ref<Character>>& candidates);

  bool isSetUp_ = false;
  bool startedPlaying_ = false;  // cleared, it starts to play anew

 private:
  void StandUp();

  // Looks (character_looks.cpp)
  void UpdateLooks();
  void UpdateSide();
  void UpdateTint();
  void UpdateVisibility();
  void UpdateStunDisplay();
  void UpdateStatusDisplay();
  bool IsHiddenFromViewer() const { return isInvisible && !isAlly; }

  void UndoBuff(int id);
  void EndSlow(int id);

  void GainXPLocally(int amount);
  void AnnounceLevel();
  int SlotForNewSkill(const std::string& name, int mastery) const;

  void GiveWayTo(const MoveOptions& options);
  Vec3 SettleTarget(Vec3 moveTarget, const MoveOptions& options);
  Routine MoveAnim(Vec3 moveTarget, Vec3 moveOrigin, MoveOptions options);
  float BeginMotion(Vec3 moveTarget, Vec3 moveOrigin, MoveOptions& options);
  Task<bool> Travel(Vec3 moveTarget, Vec3 moveOrigin, float total, MoveOptions options);
  float SecondsPerUnit(const MoveOptions& options) const;
  void FaceMotion(Vec3 moveTarget, Vec3 moveOrigin, const MoveOptions& options);
  void EndMotion(const MoveOptions& options);
  void ClearMotionKind();
  void ScaleFigure(float factor);
  void RestoreLayer();

  void PlayCastAnim(const Skill& skill, Vec3 point, bool fromStandstill);
  // Only the time in which the unit is not stunned counts.
  Routine WaitForCasttime(float seconds);
  Routine PrepareSkill(Ref<Skill> skill, Vec3 point, Vec3 startingPos);

  bool HasAuthority() const;
  bool IsLost() const { return dying || isShade || isInvisible; }
  bool HasValidTarget() const { return target && !target->IsLost(); }
  bool IsOccupied() const;
  Routine UpdateEnemyList();
  Routine DemonChooseTarget();
  Routine ChooseTarget();
  Routine ChangeMainTarget();

  Routine Move();
  bool HoldsPosition() const;
  Routine Approach();
  void Wander(float addSlow);
  Routine Attack();
  Task<std::optional<Vec3>> FindAim();
  Vec3 AimAtTarget() const;
  Routine DodgeSkills();
  Routine Dodge();

  bool knowsSide_ = false;
  bool returnFromStun_ = false;
  bool updatedHealthOnce_ = false;
  int deathWaitForDisappear_ = 0;
  int nextBuffId_ = 1;
  int64_t lastMotionFrame_ = 0;
  float revivedAt_ = -1e9f;         // real time
  std::vector<int> pendingOffers_;  // levels, oldest first
};

}  // namespace tharn
