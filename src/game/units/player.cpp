// A player's unit in battle: its keys and autocasts, its death and its part in a pause.
#include "game/units/player.h"

#include "base/lists.h"
#include "base/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/ui.h"
#include "game/data/user_data.h"
#include "game/menu/shortcut_changer.h"
#include "game/online/login_manager.h"
#include "game/skills/skill.h"
#include "game/stage/game_timer.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/map.h"
#include "game/units/pet.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kTimeToRevive = 2;
constexpr float kTimeToShade = 5;
constexpr float kWorldRespawn = 20;

}  // namespace

// The last two are accepted from the master because Fall sends them only after its IsMaster test.
// The others are accepted from the owner, whose copy knows whether it watches and which account it
// plays.
void Player::DeclareCalls(rooms::CallTable& calls) const {
  using rooms::From;
  Character::DeclareCalls(calls);
  calls.Add<&Player::IsSpec>("IsSpec", From::Owner);
  calls.Add<&Player::UserLoading>("UserLoading", From::Owner);
  calls.Add<&Player::UpdateReadyForUnpause>("UpdateReadyForUnpause", From::Owner);
  calls.Add<&Player::SetPlayerDeath>("SetPlayerDeath", From::Master);
  calls.Add<&Player::ReviveFromArtifact>("ReviveFromArtifact", From::Master);
}

void Player::OnFrame() {
  Character::OnFrame();
  // AutocastListener reads user without a null test. That holds because loading is cleared only
  // after UpdateDataAndSkin has seen a user.
  if (loading || isSpectator || !stageManager->stageStarted) return;
  if (view->IsMine() && !stageManager->showing) {
    if (!isBot) ShortcutListener();
    if (!dying) AutocastListener();
  }
  // Each client tests this for its own copy. Fall sets dying, so one loss of health starts one
  // fall. Once a shade drops dying again, isShade keeps its empty health from starting another.
  if (health <= 0 && !isShade && !dying) Fall();
}

// Pressing a key aims its skill, and releasing casts it.
void Player::ShortcutListener() {
  const Input& input = Use<Input>();
  for (const KeyCode key : ShortcutChanger::Instance()->shortcuts) {
    if (key == KeyCode::Mouse1) continue;  // the map handles that one
    if (input.KeyDown(key)) {
      const Ref<Skill>* ready = FindIf(skillList, [key](Ref<Skill> skill) {
        return skill && skill->shortcut == key && skill->coolingDown <= 0;
      });
      // A press that finds no matching skill, or one still cooling down, clears skillPressed, so
      // the release that follows has nothing to cast.
      skillPressed = ready ? *ready : nullptr;
      if (skillPressed) skillPressed->Use(true);
    }
    if (skillPressed && skillPressed->coolingDown <= 0 && input.KeyUp(key)) {
      // The exchange empties skillPressed before the cast starts, so the rest of this loop cannot
      // cast the same skill again.
      StartRoutine(std::exchange(skillPressed, {})->Cast());
    }
  }
}

void Player::AutocastListener() {
  // By index: a cast can kill, and a kill can bring a new skill.
  for (size_t i = 0; i < skillList.size(); ++i) {
    // The handle is copied, not referenced, because a skill added during the cast may move the
    // list's storage.
    const Ref<Skill> skill = skillList[i];
    if (!skill) continue;
    // A combo breaker ignores its autocast flag and its cooldown here: the damage taken alone
    // makes it due.
    const bool due = skill->isComboBreaker()
                         ? damageReceived >= user->damageReceivedNeededForComboBreaker
                         : skill->autocast && skill->coolingDown <= 0;
    // An instinct skill may start in the middle of another cast or attack. The others wait until
    // no cast is pending and no attack is running.
    if (due && (skill->instinct || (isTryingToCast.empty() && !isAttacking))) {
      StartRoutine(skill->Cast());
    }
  }
}

void Player::Fall() {
  dying = true;
  CancelMove(true);
  PlayAnimIfNotAlready("death");
  if (IsLocalPlayer()) ui->CancelUse();
  // Every copy has played the fall by now, but the outcome is announced once, by the master,
  // rather than once by each client.
  if (!Use<rooms::Client>().IsMaster()) return;
  // The artifact works for one fall: ReviveFromArtifact sets hasRevivedFromArtifact, so the next
  // fall goes to SetPlayerDeath.
  if (willReviveAt > 0 && !hasRevivedFromArtifact) {
    view->Call<&Player::ReviveFromArtifact>(InRoomOrder(false));
  } else {
    view->Call<&Player::SetPlayerDeath>(InRoomOrder(false));
  }
}

void Player::ReviveFromArtifact() {
  hasRevivedFromArtifact = true;
  PlayAnimIfNotAlready("death");
  reviveAnim->SetActive(true);
  // During the delay dying stays set from Fall, so OnFrame neither autocasts nor falls again,
  // although the health is still empty.
  CallLater("ReviveFromArtifactAfter", kTimeToRevive, [this] {
    BigHeal(willReviveAt);
    Log::Info("Reviving from artifact, at {}", willReviveAt);
  });
}

void Player::SetPlayerDeath() {
  if (loading) return;  // a late joiner's copy; the stream will tell it
  Log::Info("Setting player death");
  PlayAnimIfNotAlready("death");
  CancelMove(true);
  StopAllRoutines();
  ForgetCasts();
  RemoveAllBuffsAndDebuffs();
  SoundManager::Instance().ui->QuickPlay("death2");
  // isShade marks the death itself, while dying covers the collapse and is dropped by the delayed
  // call below. In the arena that call is not made, so dying stays set and autocasts stay off.
  dying = isShade = true;
  ++deathsNumber;
  myCollider->role = Collider::Role::Trigger;

  if (stageManager->IsMode("world") && IsLocalPlayer()) AwaitWorldRespawn();
  if (!stageManager->IsMode("arena")) {
    CallLater("SetShade", kTimeToShade, [this] {
      dying = false;
      PlayLocalAnim("idleE", true);
    });
  }
  // CreatePets fills the list on the owner's copy alone, so elsewhere this loop has nothing to do.
  // An entry may be null if its pet is already gone.
  for (const Ref<Pet>& pet : myPets) {
    if (pet && pet->view->IsMine()) pet->view->Call<&Pet::IsDefeated>(rooms::Target::AllBuffered);
  }
  if (stageManager->IsMode("competitive") && IsLocalPlayer() &&
      !Use<rooms::Client>().RoomProperties().Get<bool>("GameStarted")) {
    LeaveLostMatch();
  }
  // This comes after isShade and the death count are set, so the check already finds this player
  // dead.
  stageManager->CheckIfStageEnd();
}

// Drops this player's entry, kept under its view id, from the damage that guardians and demons
// remember for the stage. The timer on screen and the delayed heal share kWorldRespawn, so they
// end together.
void Player::AwaitWorldRespawn() {
  const auto forgive = [this](const auto& enemies) {
    for (const auto& enemy : enemies) {
      if (enemy) enemy->damageReceivedThisStage.Remove(view->Id());
    }
  };
  forgive(game->guardians);
  forgive(game->demons);
  if (ui->gameTimer) ui->gameTimer->Start(kWorldRespawn);
  CallLater("FullHeal", kWorldRespawn, [this] {
    FullHeal();
    view->Teleport(CurrentMap().RandomPosition(false));
  });
}

// A death before the match proper has begun puts the player out of it.
void Player::LeaveLostMatch() {
  Log::Info("Leaving the room cos we died during demons.");
  auto& room = Use<rooms::Client>();
  // This player still counts as a fighter here. One fighter and two watchers give 1 <= 1 and 3 >
  // 1, so the menu is loaded through the room. With a second fighter, or with nobody else present,
  // only the local world changes scene.
  const bool leavesOnlyWatchers = Tools::NonSpecPlayers().size() <= 1 && room.PlayerCount() > 1;
  if (leavesOnlyWatchers) {
    room.LoadScene("menu");
  } else {
    GetWorld().LoadScene("menu");
  }
  room.Leave();
  LoginManager::Instance()->roomIdsCantRejoin.push_back(std::to_string(stageManager->gameid));
}

// The answer is stored even when it arrives before stageManager is bound, and the check is then
// skipped.
void Player::UpdateReadyForUnpause(bool ready) {
  readyForUnpause = ready;
  if (stageManager) stageManager->CheckForUnpause();
}

}  // namespace tharn
