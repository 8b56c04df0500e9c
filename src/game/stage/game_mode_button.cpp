/*
 * Sets up one tile from the account's data. Output decides between hidden, locked and open, and
 * ShowUnlocked settles whether an open tile can be pressed. Apart from the title, which follows
 * the texts, the tile shows what held at the last call of Output.
 */
#include "game/stage/game_mode_button.h"

#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/page_play.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/settings.h"

namespace tharn {

void GameModeButton::OnFirstFrame() {
  Texts::Instance().Follow(
      Ref(this), [this](const Texts& texts) { title->text = texts.gameModesList.at(index); });
}

void GameModeButton::Output(int currentTharn) {
  const UserData& user = *LoginManager::Instance()->user;
  const Texts& texts = Texts::Instance();
  // An open tile mostly writes nothing here, so a label from an earlier call would otherwise
  // remain.
  unlockedAt->text.clear();
  if (gameMode == (user.is_old_system ? "Competitive" : "World")) {
    Hide();
    return;
  }
  // Brings back a tile that an earlier call has hidden.
  SetActive(true);
  if (gameMode == "AstrineTharns") {
    button->methodToStart = "ShowGameMode";
    button->variation = user.is_old_system ? "0" : "8";
  }

  const auto& thresholds =
      user.is_old_system ? Cst::tharnsThatUnlockSomething : Cst::levelsThatUnlockSomething;
  // A mode without an entry gets -1, so even an account at 0 passes the check.
  const int threshold = thresholds.Get(gameMode, -1);
  if ((user.is_old_system ? user.tharn : user.level) >= threshold) {
    ShowUnlocked(currentTharn);
  } else {
    button->Disable();
    TintPictures(0.5f);
    unlockedAt->text = user.is_old_system ? Fill(texts.unlockedAt, threshold)
                                          : Fill("{0} {1}", texts.level, threshold);
  }
  // Has to come after the lock check, whose text it replaces.
  if (gameMode == "World") {
    unlockedAt->text = "<color=orange><b>" + texts.workInProgress + "</b></color>";
  }

  const bool playedToday = (gameMode == "Survival" && user.can_play_survival == 0) ||
                           (gameMode == "Worldboss" && user.can_play_worldboss == 0);
  // Only the label tells of the used-up game; the button keeps the state it was given above.
  done->text = playedToday ? texts.done : "";
  done->SetActive(playedToday);
}

void GameModeButton::ShowUnlocked(int currentTharn) {
  const Ref<LoginManager> session = LoginManager::Instance();
  // These two start a game at once; the others only open their page.
  const bool startsGame = gameMode == "TrainingGrounds" || gameMode == "World";
  const bool isBlocked = startsGame && !session->pages->playButtonsDisabledReasons.empty();
  // World can be pressed only by the one account named in the settings.
  const bool isReserved =
      gameMode == "World" && session->user->id != Use<GameSettings>().worldAccountId;
  if (isBlocked || isReserved) {
    button->Disable();
    return;
  }
  button->Enable();
  TintPictures(1);
  if (gameMode == "AstrineTharns") {
    image->sprite = currentTharn >= Cst::LAST_THARN ? page_play->act2BG : page_play->act1BG;
  }
}

void GameModeButton::TintPictures(float brightness) {
  // Either picture may be left out. A brightness of 0.5 dims a locked tile and 1 restores it.
  for (const Ref<Image>& picture : {bg, image}) {
    if (picture) picture->color = {brightness, brightness, brightness, 1};
  }
}

}  // namespace tharn
