/*
 * Draws the damage ranking into a pool of reusable rows. Hits and showings only raise a flag;
 * OnLateFrame takes it down and rebuilds the ranking in one of two ways, both of which sort and
 * end in ShowRows. The world boss ranking draws on playersStats, which is seeded once from the
 * session's podium and receives the local player's current damage at each redraw.
 */
#include "game/battle_ui/dps_meter.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_player_in_game.h"
#include "game/data/user_data.h"
#include "game/online/login_manager.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"

namespace tharn {
namespace {

constexpr size_t kWindowRows = 4;

// Equal damage keeps the order of gathering, so tied rows do not swap places between redraws.
void SortByDamage(auto& ranking) {
  std::ranges::stable_sort(ranking,
                           [](const auto& a, const auto& b) { return a.damage > b.damage; });
}

}  // namespace

std::string DpsMeter::LocalName() {
  const Ref<LoginManager> session = LoginManager::Instance();
  return session && session->user ? session->user->username : "";
}

void DpsMeter::OnFirstFrame() {
  const Ref<LoginManager> session = LoginManager::Instance();
  if (!session) return;
  for (const UserData& rival : session->worldbossCurrentPodium) {
    playersStats.Set(rival.username, rival.worldboss_latest_result);
  }
}

void DpsMeter::OnLateFrame() {
  if (!std::exchange(stale_, false)) return;
  if (stageManager->IsMode("worldboss")) {
    ShowWorldBossWindow();
  } else {
    ShowPlayers();
  }
}

void DpsMeter::ShowPlayers() {
  std::vector<Standing> ranking;
  for (const Ref<Player>& player : stageManager->game->players) {
    if (player) ranking.push_back({player->Name(), player->damageDone});
  }
  SortByDamage(ranking);
  ShowRows(ranking, 0, ranking.size(), true);
}

void DpsMeter::ShowWorldBossWindow() {
  const Ref<Player> unit = stageManager->ui->player;
  // The flag is already down here, so without a player the rows keep their content until something
  // raises it again.
  if (!unit) return;
  // This entry must exist before the search below, which then always finds the local player.
  playersStats.Set(LocalName(), unit->damageDone);
  std::vector<Standing> ranking;
  for (const auto& [name, damage] : playersStats) ranking.push_back({name, damage});
  SortByDamage(ranking);

  const size_t place = std::ranges::find(ranking, LocalName(), &Standing::name) - ranking.begin();
  // Places count from 0. At place 5 the window covers 3 to 6, which puts the player third of four
  // rows; places 0 to 2 start it at the top. Near the end of the list it just gets shorter.
  const size_t from = place < 3 ? 0 : place - 2;
  ShowRows(ranking, from, std::min(from + kWindowRows, ranking.size()), false);
}

void DpsMeter::ShowRows(const std::vector<Standing>& ranking, size_t from, size_t to,
                        bool boldRanks) {
  // Rows are added but never removed; the loop below hides the surplus.
  while (rows_.size() < to - from)
    rows_.push_back(Instantiate<UiPlayerInGame>(playerInDPSMeterPrefab, {listDiv}));
  const std::string me = LocalName();
  for (size_t i = 0; i < rows_.size(); ++i) {
    const size_t place = from + i;
    rows_[i]->SetActive(place < to);
    // Surplus rows must stop here, since their place may lie beyond the ranking's end.
    if (place >= to) continue;
    const std::string rank =
        boldRanks ? fmt::format("<b>{}</b>", place + 1) : std::to_string(place + 1);
    rows_[i]->OutputDPSMeter(ranking[place].name, std::to_string(ranking[place].damage), rank, me);
  }
}

}  // namespace tharn
