// Pausing. Alone, a client pauses and resumes by itself. In a shared game the master pauses the
// room, and resumes it once every player has reported that their choice is made.
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/global_text.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_icon.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"

namespace tharn {
namespace {

constexpr float kFailsafeInterval = 3;

// Whether the room waits for this unit's player.
bool HasSay(const Player& player) {
  return !player.isBot && !player.loading && !player.isShade && !player.dying;
}

}  // namespace

void StageManager::PauseGame() {
  SetTimeScale(0);
  showing = true;
  SoundManager::Instance().music->Pause();
  if (IsMode("survivor")) ShowSlotDetails(true);
  if (ui->player) ui->CancelUse();
}

void StageManager::UnpauseGame(bool restartMusic) {
  if (chooseSkillInGame->IsActive()) chooseSkillInGame->ForceFirstCard();
  Label& banner = *game->globalText->messageText;
  if (banner.text == Texts::Instance().waiting) banner.text.clear();

  SetTimeScale(1);
  showing = roomIsPaused_ = false;
  SoundManager::Instance().music->Resume(restartMusic);
  if (!IsMode("survivor")) return;
  ShowSlotDetails(false);
  if (game->skillTooltip) game->skillTooltip->SetActive(false);
  ui->tooltip->SetActive(false);
  chooseSkillInGame->SetActive(false);
}

void StageManager::PauseGameRPC() {
  if (gameOver) return;
  roomIsPaused_ = true;
  // Each player also says so, but a master who picks at once would not wait to hear it.
  for (const Ref<Player>& player : game->players) {
    if (HasSay(*player)) player->readyForUnpause = false;
  }
  if (ui->player && HasSay(*ui->player)) {
    ui->player->view->Call<&Player::UpdateReadyForUnpause>(rooms::Target::All, false);
    failsafeUnpause_.Stop();
    failsafeUnpause_ = StartRoutine(FailsafeUnpause());
  }
  PauseGame();
}

void StageManager::UnpauseGameRPC() {
  failsafeUnpause_.Stop();
  checkForUnpause_.Stop();
  for (const Ref<Player>& player : game->players) player->readyForUnpause = true;
  UnpauseGame(true);
}

// For a player who has no choice to make, and so would never report.
Routine StageManager::FailsafeUnpause() {
  do {
    co_await RealSeconds(kFailsafeInterval);
  } while (chooseSkillInGame->IsActive());
  if (ui->player) ui->player->view->Call<&Player::UpdateReadyForUnpause>(rooms::Target::All, true);
}

void StageManager::CheckForUnpause() {
  if (!IsMaster() || !roomIsPaused_) return;
  checkForUnpause_.Stop();
  checkForUnpause_ = StartRoutine(UnpauseWhenAllReady());
}

bool StageManager::AreAllReadyForUnpause() const {
  return std::ranges::all_of(PresentPlayers(), [](const Ref<Player>& player) {
    return player->readyForUnpause || !HasSay(*player);
  });
}

Routine StageManager::UnpauseWhenAllReady() {
  co_await WaitUntil([this] { return AreAllReadyForUnpause(); });
  roomIsPaused_ = false;
  view->Call<&StageManager::UnpauseGameRPC>(Character::InRoomOrder(true));
}

// During a survivor run's pauses the skill bar shows its slots and masteries, and can be rearranged.
void StageManager::ShowSlotDetails(bool show) {
  for (const Ref<SkillSlot>& slot : ui->uiSkills->slots) {
    slot->border->SetActive(show);
    slot->myCollider->SetEnabled(show);
    for (const Ref<SkillIcon>& icon : slot->Self().FindAllInChildren<SkillIcon>()) {
      const int mastery = show && icon->skill ? icon->skill->mastery : 1;
      icon->masteryOutput->text = mastery > 1 ? Tools::Roman(mastery) : "";
      icon->masteryOutput->gradient =
          Tools::CreateVertexGradient(Cst::MASTERY_COLOR_RGBA[mastery], true);
    }
  }
}

}  // namespace tharn
