/*
 * Draws the page for the tier held in GameModes. UpdateHeatButtons restarts Output, which sets the
 * buttons, difficulty and ranks as soon as someone is logged in, and fills the list of runs after
 * a second wait.
 */
#include "game/menu/page_play_survivor.h"

#include <ranges>

#include "base/strings.h"
#include "engine/text/label.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/stage/game_modes.h"

namespace tharn {
namespace {

// Passed with the request and applied again to the answer, so a longer list is still cut.
constexpr int kRunsListed = 14;

void Allow(OnClick& button, bool allowed) { allowed ? button.Enable() : button.Disable(); }

}  // namespace

void Page_Play_Survivor::UpdateHeatButtons() {
  // Without this, runs asked for at one tier could be drawn after another was chosen.
  output_.Stop();
  output_ = StartRoutine(Output());
}

Routine Page_Play_Survivor::Output() {
  co_await LoggedIn();
  const Texts& texts = Texts::Instance();
  const int heat = GameModes::Instance()->survivor_tier;
  Allow(*minusHeat, heat > 0);
  // With heat_completed at 3, tiers 0 to 2 can go up and tier 3 can't. Tiers count from 0 but are
  // shown from 1.
  Allow(*plusHeat, heat < Account().heat_completed);
  difficulty->text = Fill("{0} {1}", texts.difficulty, heat + 1);
  AllowStartWhile(IsFreeToPlay);
  OutputRanks("survivor", -1, -1, heat);

  const Ref<LoginManager> session = LoginManager::Instance();
  co_await session->GetSurvivorRuns(heat, kRunsListed);
  runList->DestroyChildren();
  for (const SurvivorRun& run : session->survivorRuns.list | std::views::take(kRunsListed)) {
    Instantiate<Label>(runRow, {runList}).text =
        Fill("  -  <b>{0} [<color=yellow>{1}</color>]</b> : {2}", texts.stage, run.stage,
             Tools::SecondsToMinutes(run.total_time));
  }
  if (session->survivorRuns.list.empty()) Instantiate<Label>(runRow, {runList}).text = texts.noRunsYet;
}

}  // namespace tharn
