/*
 * Settling a fight writes the character's damage to that day's board and leaves one row for the
 * day in world_boss_fights. A later session start takes the rows of past days and turns each into
 * an item chosen by the rank on that day's board. That table is the only link between the two
 * halves: no row, no reward.
 */
#include "server/games/world_boss.h"

#include "server/accounts/records.h"
#include "server/api/call.h"
#include "server/games/results.h"
#include "server/ranks/boards.h"
#include "server/rules/progress.h"

namespace tharn::server {
namespace {

Item RewardDay(Call& call, Seconds day) {
  // Rows hold day numbers, while a board is found by a time, so the day is multiplied back into
  // seconds.
  const std::string board = WorldBossBoard(day * kDay);
  const int rank = RankOf(call.db, board, call.character.id);
  const int players = PlayersOn(call.db, board);
  Payout payout(call, call.character);
  payout.GiveItem(ItemLevelOf(call.character) + balance::kWorldBossItemLevels,
                  WorldBossBetterLoots(rank, players), "Vulpyro");
  Item item = payout.Finish().loots.front();
  item.wbRank = rank;
  item.wbTotalPlayers = players;
  return item;
}

}  // namespace

void SettleWorldBoss(Payout& payout, const Outcome& outcome) {
  // A seat that is not the daily one gets its purse and leaves neither score nor row.
  if (!outcome.seat.is_daily) return payout.Give(balance::kHelperPurse);
  Database& db = payout.call.db;
  CharacterRow& character = payout.character;
  const Seconds start = outcome.game.started_at;
  character.worldboss_latest_result = outcome.player.guardianDamage;
  SetScore(db, WorldBossBoard(start), character.id, character.worldboss_latest_result);
  db.Run("INSERT OR IGNORE INTO world_boss_fights VALUES (?, ?)", character.id, start / kDay);
  payout.Give(balance::kWorldBossPurse);
  if (payout.call.random.Chance(balance::kBossEggChance)) payout.GiveEgg("Vulpyro");
}

UserData OwnRecordWithWorldBossReward(Call& call) {
  std::optional<Item> latest;
  // Deleting and reading in one statement means a day cannot be paid twice. Today is excluded, as
  // its ranking can still move.
  for (const Seconds day : call.db.All<Seconds>(
           "DELETE FROM world_boss_fights WHERE character_id = ? AND day < ? RETURNING day",
           call.character.id, call.now / kDay)) {
    latest = RewardDay(call, day);
  }
  UserData user = OwnRecord(call);
  user.showWBReward = latest.has_value();
  if (latest) user.wbReward = *latest;
  return user;
}

}  // namespace tharn::server
