/*
 * Each page fills itself anew whenever it is shown: the description, then the ranking of its
 * ladder with the account's own rank and score, then the start button. The two queue pages let the
 * button follow IsFreeToPlay, while the two daily ones hand over the account's flag for today. All
 * of them read the account at once, so the user must be logged in by then.
 */
#include "game/menu/mode_pages.h"

#include "base/strings.h"
#include "engine/text/label.h"
#include "game/data/cst_looks.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/online/login_manager.h"

namespace tharn {

void Page_Arena::OnShow() {
  description->text = Texts::Instance().fightEachOther;
  OutputRanks("pvp", Account().pvpRanking, Account().pvp_elo);
  AllowStartWhile(IsFreeToPlay);
}

void Page_Competitive::OnShow() {
  const Texts& texts = Texts::Instance();
  description->text = Fill("<color=green>{0}</color>\n\n{1}", texts.upTo8, texts.fightTogether);
  OutputRanks("pve", Account().pveRanking, Account().pve_elo);
  StartRoutine(LoginManager::Instance()->CheckAvailablePlayers(availablePlayers));
  AllowStartWhile(IsFreeToPlay);
}

void Page_Survival::OnShow() {
  const Texts& texts = Texts::Instance();
  const UserData& account = Account();
  description->text = texts.survivalPitch + "\n" + texts.wellGoodLuck;
  if (const int checkpoint = account.survival_tier; checkpoint > 0) {
    // The colour lies one past the checkpoint: checkpoint 3 takes MASTERY_COLOR[4]. At 0 the line
    // is left out.
    description->text += Fill("\n\n<size=4><b><color={0}>{1} {2}</size></b></color>",
                              Cst::MASTERY_COLOR[checkpoint + 1], texts.checkpoint, checkpoint);
  }
  OutputRanks("survival", account.survivalRanking, account.survival_best_time);
  OfferDailyStart(account.can_play_survival != 0);
}

void Page_Worldboss::OnShow() {
  const UserData& account = Account();
  description->text = Texts::Instance().worldbossPitch;
  OutputRanks("worldboss", account.worldbossRanking, account.worldboss_latest_result);
  OfferDailyStart(account.can_play_worldboss != 0);
}

}  // namespace tharn
