// What the stage shows and plays around the fight: the HUD, the in-game menu, the clock, the music.
#include <algorithm>

#include "base/lists.h"
#include "base/log.h"
#include "engine/audio/sound_source.h"
#include "engine/render/preload.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/dps_meter.h"
#include "game/battle_ui/main_camera.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/confirmation_popup.h"
#include "game/battle_ui/menu_panel_in_game.h"
#include "game/online/button_leave_game.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/stage/game_timer.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/map.h"
#include "game/units/player.h"

namespace tharn {
namespace {

// Counted in real seconds, because ShowTutorial has set the time scale to 0 by the time it waits.
constexpr float kTutorialReadingTime = 3.5f;

// Sets the stored title and the visible text together, so the two cannot drift apart when a button
// is renamed.
void SetTitle(Abutton& button, const std::string& title) {
  button.originalTitle = button.title->text = title;
}

}  // namespace

// Puts the screen into its loading state. The HUD root is switched on first and the parts that
// belong to a running fight are then hidden one by one, to be shown again by StartClock,
// ShowStageCount and the like.
void StageManager::Reset() {
  const Texts& texts = Texts::Instance();
  // PauseGame and ShowTutorial leave the scale at 0, and a wait in game time would never end if
  // that carried over into the next stage.
  SetTimeScale(1);
  mainCamera->AdaptToMap("game");
  ui->SetActive(true);
  ui->loadingText->text = texts.loading + "...";
  ui->loadingBackground->SetActive(true);
  ui->explain1->text = texts.tapOnYourSkills;
  ui->explain2->text = texts.joystickWill;
  ui->start->text = texts.start;

  for (const Ref<Map>& each : game->maps) each->SetActive(false);
  ui->gameTimer->SetActive(false);
  ui->dpsMeter->SetActive(false);
  // The label's parent is hidden, not the label, and ShowStageCount switches on that same parent.
  ui->stageCount->Self().Parent()->SetActive(false);
  ui->explain->SetActive(false);
  chooseSkillInGame->SetActive(false);

  game->loginManager->isOpeningPage = false;
  if (const auto popup = ConfirmationPopup::Instance()) popup->Close();
}

// Works from the mode, the master role and the spectator flag as they are now, so it has to run
// again when one of them changes. The early returns set the order: a spectator gets titles only, a
// practice host gets the single end button, and the rule about abandoning is for the rest.
void StageManager::UpdateIGMenu() {
  const Texts& texts = Texts::Instance();
  MenuPanelInGame& menu = *ui->menu;
  menu.autoPick->SetActive(Contains(Cst::MODES_WITH_XP, gameMode));
  SetTitle(*menu.autoPick, ui->autoPick ? "AutoPick ON" : "AutoPick OFF");

  // In a survival game the master reads "stop" here while the other players read "abandon".
  const bool endsForAll =
      IsMaster() && IsMode("worldboss", "survival", "world", "survivor", "training", "test");
  SetTitle(*menu.buttonLeaveGame, isSpectator || endsForAll ? texts.stop : texts.abandon);
  if (isSpectator) return;

  // The host of a practice game has one button to end it, in place of the menu.
  const bool hostsPractice = IsMaster() && IsMode("training", "test");
  ui->readyToChooseButton->SetActive(hostsPractice);
  // Both objects are set on every call, so a client that becomes or ceases to be the host swaps
  // one for the other.
  menu.wholeThing->SetActive(!hostsPractice);
  if (hostsPractice) {
    // In test mode the button keeps the method it already has.
    if (IsMode("training")) ui->readyToChooseButton->methodToStart = "EndTraining";
    SetTitle(*ui->readyToChooseButton, IsMode("test") ? texts.readyToChoose : texts.endTraining);
    return;
  }

  // Where a defeat costs the run or the character, there is no walking away from it.
  const UserData& user = *game->loginManager->user;
  // A hardcore character one level below LAST_THARN loses the button, and one that has reached it
  // keeps the button.
  const bool risksLife = IsMode("tharn") && user.hardcore && user.tharn < Cst::LAST_THARN;
  menu.buttonLeaveGame->SetActive(!IsMode("draft") && !risksLife);
}

// Every name in ALL_DEMONS_SKINS must have a skin, as the result is used untested, while a
// guardian without one is skipped. The guardians must have been chosen before this runs, or only
// demons are preloaded.
void StageManager::PreloadArt() const {
  SkinLoader& skins = SkinLoader::Instance();
  for (const std::string_view demon : Cst::ALL_DEMONS_SKINS) Preload(*skins.Skin(demon));
  for (const auto& guardian : currentGuardians) {
    if (const SharedAnimationSet figure = skins.Skin(guardian.first)) Preload(*figure);
  }
}

// Reads the first entry of currentGuardians, so the guardians must be known by then. Training and
// test leave the current music alone.
void StageManager::ChooseMusic() {
  if (IsMode("training", "test")) return;
  Sound_MusicManager& music = *SoundManager::Instance().music;
  if (IsMode("survivor")) {
    music.audioSource->volume = music.baseVolume;
    music.FightMusic("random", 0, 0.8f);
    return;
  }
  // The test for an empty group has to come first, since begin() of an empty one must not be read.
  // A boss further down the group does not change the track.
  const bool meetsBoss =
      !currentGuardians.empty() && Contains(Cst::BOSSES, currentGuardians.begin()->first);
  music.FightMusic(meetsBoss ? "IGM_Boss" : "random", 0, 1);
}

// The last two conditions keep the tutorial out of a run that is already under way, even for
// someone who has no survivor games yet.
bool StageManager::NeedsTutorial() const {
  if (!IsMode("survivor") || !ui->player) return false;
  const UserData& user = *ui->player->user;
  return user.id == user.main_id && !user.is_old_system && user.num_survivor_games == 0 &&
         survivor_stage <= 1 && num_demon_waves_spawned == 0;
}

Routine StageManager::ShowTutorial() {
  ui->menu->wholeThing->SetActive(false);
  ui->explain->SetActive(true);
  ui->startButton->SetActive(false);
  SetTimeScale(0);
  // A wait in game time would never end here, and the start button would never come up.
  co_await RealSeconds(kTutorialReadingTime);
  ui->startButton->SetActive(true);
  // Game time stands still until that button is pressed.
  co_await GameSeconds(1);
  ui->menu->wholeThing->SetActive(true);
}

void StageManager::StartClock() {
  GameTimer& clock = *ui->gameTimer;
  if (IsMode("survival")) {
    // With a spawn timer of 60, checkpoint 2 and 3 groups of guardians, the clock starts at 360.
    clock.Start(tharn.guardian_spawn_timer * survival_checkpoint * Count(tharn.guardians));
  } else if (IsMode("worldboss") && ui->player) {
    clock.Start(Cst::WORLDBOSS_TIME + ui->player->user->wbDurationIncrease);
    ShowDPSMeter();
  } else if (IsMode("survivor")) {
    clock.hidden = true;
    clock.Start(0);
    // The request reaches every other client, but AskForUpdate returns at once on all but the
    // master, so there is one answer.
    if (!IsMaster()) view->Call<&StageManager::AskForUpdate>(rooms::Target::Others);
    ShowStageCount();
  } else if (IsMode("competitive") && !IsMaster()) {
    // A fighter who came through the queue while the others fought missed their hits until then.
    view->Call<&StageManager::AskForUpdate>(rooms::Target::Others);
  }
}

// Stage 7 with a last time of "1:05" gives two lines, the time on the second. An empty time picks
// the shorter pattern, so no blank line is left below the stage.
void StageManager::ShowStageCount(std::string_view lastTime) {
  ui->stageCount->text = Fill(lastTime.empty() ? "{0} {1}" : "{0} {1}\n{2}",
                              Texts::Instance().stage, survivor_stage, lastTime);
  ui->stageCount->Self().Parent()->SetActive(true);
}

void StageManager::ShowDPSMeter() { ui->dpsMeter->SetActive(true); }

// Called on every client by CreateGuardians. It only drives the display: the next group itself is
// decided by timeThisGuardian.
void StageManager::ShowGuardianTimer(float seconds) {
  Log::Info("Showing guardian timer {}", seconds);
  ui->gameTimer->Start(seconds);
}

// Brings a late joiner's clock and damage ranking up to date.
void StageManager::AskForUpdate() {
  if (!IsMaster()) return;
  PlayerDamageList ranking;
  for (const Ref<Player>& player : game->players) {
    if (player->user) ranking.list.push_back({player->user->id, player->damageDone});
  }
  // The answer goes to all other clients, not just to the one that asked, so those already playing
  // take the time and merge the ranking as well.
  view->Call<&StageManager::UpdateValues>(rooms::Target::Others, ui->gameTimer->timeRemaining,
                                          ui->player ? ui->player->xp : 0, ToJson(ranking));
}

// The master sends its own XP too, but each client keeps its own count.
void StageManager::UpdateValues(float time, int /*xp*/, std::string playersJson) {
  // Set before the ranking is parsed, so the clock is corrected even when the JSON cannot be read.
  ui->gameTimer->timeRemaining = time;
  const auto ranking = FromJson<PlayerDamageList>(playersJson);
  if (!ranking) return;
  for (const PlayerDamage& entry : ranking->list) {
    for (const Ref<Player>& player : game->players) {
      // Damage only grows: a figure below this client's own left the master before the latest hits.
      if (player->user && player->user->id == entry.id) {
        player->damageDone = std::max(player->damageDone, entry.damage);
      }
    }
  }
}

}  // namespace tharn
