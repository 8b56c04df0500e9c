/*
 * Shows either the next Tharn level or competitive play, and `next` alone decides which.
 * OutputTharns sets the picture, texts and ranks for that case, then has SetStart give the one
 * start button its title, action and mode.
 */
#include "game/menu/page_play_tharns.h"

#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/page_play.h"
#include "game/sheet/tharn_output.h"

namespace tharn {

Routine Page_Play_Tharns::OutputTharns() {
  // The account is read only after this wait. Nothing below waits again, so the references and the
  // level pointer are used up in one go.
  co_await LoggedIn();
  const Texts& texts = Texts::Instance();
  const UserData& account = Account();
  const Page_Play& page = *Self().FindInParents<Page_Play>();
  // Null for an account outside the old system, and when there is no level after the last one
  // cleared: with tharn at 4, level 5 is looked up.
  const Tharn* next =
      account.is_old_system ? SkinLoader::Instance().tharns.Level(account.tharn + 1) : nullptr;

  picture->sprite = next ? page.act1BG : page.act2BG;
  // Hides the parent, so that what surrounds the enemies goes with them.
  tharnContent->Parent()->SetActive(next != nullptr);
  description->text = next ? "" : texts.fightTogether;
  if (next) {
    act->text = texts.act + " I";
    TharnOutput::OutputTharnContent(enemyIcon, *next, *tharnContent);
    OutputRanks("tharn", account.tharnRanking, account.total_tharn_rating);
    SetStart(Fill("{0} {1}", texts.tharn, next->tier), "StartGame", "tharn");
    co_return;
  }

  act->text = texts.gameModesList[Page_Play::kCompetitive];
  // Only accounts of the old system have their rank from act 1 added below the title.
  if (account.is_old_system) {
    act->text = Fill(
        "{0} II\n<size=55%><color=grey>{1}<color=#88FF96>{2}</color></size>"
        "<size=40%><color=grey>/{3}</color></size>",
        texts.act, texts.worldRankingForAct1, account.tharnRankingAct1,
        account.totalPlayersAct1Finished);
  }
  OutputRanks("pve", account.pveRanking, account.pve_elo);
  SetStart(texts.start, "StartLadderSearch", "competitive");
}

void Page_Play_Tharns::SetStart(std::string text, std::string action, std::string mode) {
  startButton->title->text = std::move(text);
  startButton->methodToStart = std::move(action);
  startButton->variation = std::move(mode);
  AllowStartWhile(IsFreeToPlay);
}

}  // namespace tharn
