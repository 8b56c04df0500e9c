/*
 * Turns the form sent at the end of a game into a Report whose numbers have defaults and limits,
 * so that the code that settles each mode can work with them directly. The fields of the whole
 * game are read first, then those of each listed player, whose names end in the player's id.
 */
#include "server/games/report.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/maths.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "server/clock.h"
#include "server/games/game.h"
#include "server/http/form.h"
#include "server/http/message.h"

namespace tharn::server {
namespace {

constexpr std::size_t kLongestList = 400'000;
constexpr int kMostKills = 10'000;

std::vector<LootData> ReadLoots(const std::string& text) {
  std::vector<LootData> loots;
  if (text.empty()) return loots;
  const auto json = Json::Parse(text);
  // An empty text means no loots, but one that cannot be parsed refuses the whole report.
  Require(json && ReadJson(*json, loots), Status::BadRequest, "The loots cannot be read.");
  return loots;
}

PlayerReport ReadPlayer(const Form& form, int id) {
  // The damage of player 7 is in "player_damage_7".
  const auto field = [&](std::string_view name) { return fmt::format("player_{}_{}", name, id); };
  const auto amount = [&](std::string_view name) {
    return std::max(0, RoundToInt(form.FloatOr(field(name), 0, -1e12f, 1e12f)));
  };
  PlayerReport player;
  player.stats.id = id;
  player.stats.damage = amount("damage");
  player.stats.heal = amount("heal");
  player.stats.demons = amount("demons");
  player.stats.isShade = form.Flag(field("isShade"));
  // A missing field counts as a hit, so an incomplete report never makes a player look untouched.
  player.stats.gotHit = !form.Has(field("gotHit")) || form.Flag(field("gotHit"));
  player.health = amount("health_left");
  player.healthPercent = std::min(amount("health_percent"), 100);
  player.guardianDamage = amount("damage_pve");
  player.loots = ReadLoots(form.TextOrEmpty(field("loots"), kLongestList));
  return player;
}

}  // namespace

// The form names the stage a run had got to, and one less is cleared: a missing field reads as 1
// and gives 0, and one past the last stage gives a whole run.
Report::Report(const Form& form)
    : success(form.Flag("success")),
      isSolo(form.Flag("solo_end")),
      seconds(form.IntOr("game_length", 0, 0, 2 * kDay)),
      guardianKills(form.IntOr("guardian_kills", 0, 0, kMostKills)),
      guardiansKilled(Split(form.TextOrEmpty("guardians_killed", 512), ',')),
      survivalCheckpoint(form.IntOr("survival_checkpoint", 0, 0, 100)),
      stagesCleared(
          std::max(form.IntOr("survivor_stage", 1, 0, Cst::LAST_STAGE_SURVIVOR + 1) - 1, 0)),
      brawlWinner(form.IntOr("brawl_winner", -1)) {
  // A repeated id is read once, since a double would raise the player count and make a lone game
  // look shared.
  for (const int id : form.Ints("player_ids", kMostPlayers)) {
    if (std::ranges::none_of(players, [&](const PlayerReport& p) { return p.stats.id == id; }))
      players.push_back(ReadPlayer(form, id));
  }
}

}  // namespace tharn::server
