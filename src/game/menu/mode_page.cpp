/*
 * Gives the mode pages their ranking and their start button, each driven by a routine whose handle
 * the page keeps, so that asking again stops the old routine before a new one starts. The login
 * session fills the ranking, and the page then looks whether any rows came. The start button
 * follows a rule function that is asked again until its result changes.
 */
#include "game/menu/mode_page.h"

#include <algorithm>

#include "engine/text/label.h"
#include "game/data/cst_looks.h"
#include "game/data/tools_gradients.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/pages.h"
#include "game/online/ladder_queue_manager.h"
#include "game/online/login_manager.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr int kRankingRows = 12;

}  // namespace

// Without a pages object there is no list of reasons, so the answer is yes; otherwise a single
// reason is enough for a no.
bool IsFreeToPlay() {
  const Ref<Pages> pages = LoginManager::Instance()->pages;
  return !pages || pages->playButtonsDisabledReasons.empty();
}

// Dereferences the session's user, so it may only be called after the login; MayHost tests the
// user before it gets here.
UserData& ModePage::Account() { return *LoginManager::Instance()->user; }

Wait ModePage::LoggedIn() {
  return WaitUntil([session = LoginManager::Instance()] { return session->user != nullptr; });
}

bool ModePage::MayHost() {
  return Use<rooms::Client>().IsMaster() && LoginManager::Instance()->user &&
         Account().has_unlocked_modes && !LadderQueueManager::Instance()->HasSearch();
}

void ModePage::PaintTitle(Label& title) {
  title.gradient = Tools::CreateVertexGradient(Cst::MASTERY_COLOR_RGBA[7]);
}

void ModePage::OutputRanks(std::string ladder, int playerRank, int myScore, int heat) {
  // Two answers would both add their rows.
  ranks_.Stop();
  ranks_ = StartRoutine(ShowRanks(std::move(ladder), playerRank, myScore, heat));
}

// A new server, or a new difficulty, has nobody to show.
Routine ModePage::ShowRanks(std::string ladder, int playerRank, int myScore, int heat) {
  // Hidden before the wait, so that the text of an earlier answer does not stand beside a list
  // that is still loading.
  if (noRanks) noRanks->SetActive(false);
  co_await LoginManager::Instance()->OutputRanks(playerRankList, std::move(ladder), playerRank,
                                                 kRankingRows, myScore, heat);
  if (!noRanks) co_return;
  noRanks->text = Texts::Instance().noRunsYet;
  // Rows on their way out can still be among the children, so they must not count as ranked
  // players. A list without children passes as well, since all_of is true for an empty range.
  noRanks->SetActive(std::ranges::all_of(playerRankList->Children(),
                                         [](const Object* row) { return row->IsDying(); }));
}

void ModePage::AllowStartWhile(bool (*rule)()) {
  startRule_.Stop();
  startRule_ = StartRoutine(FollowStartRule(rule));
}

// Acts on changes only, since a press disables the button too.
Routine ModePage::FollowStartRule(bool (*rule)()) {
  while (true) {
    const bool allowed = rule();
    if (allowed) {
      startButton->Enable();
    } else {
      startButton->Disable();
    }
    co_await WaitUntil([rule, allowed] { return rule() != allowed; });
  }
}

void ModePage::OfferDailyStart(bool canPlayToday) {
  const Texts& texts = Texts::Instance();
  startButton->title->text = canPlayToday ? texts.start : texts.tryAgainTomorrow;
  if (canPlayToday) {
    AllowStartWhile([] { return MayHost() && IsFreeToPlay(); });
  } else {
    startButton->Disable();
  }
}

}  // namespace tharn
