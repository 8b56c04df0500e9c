/*
 * Answers questions about boards and past runs as JSON. ListRanks turns the ladder into a board
 * name, takes the best rows, works out shared ranks and, for an asker further down, ends with a
 * gap and their own row. The other two read the calling character's stored results directly.
 */
#include "server/ranks/rank_endpoints.h"

#include "base/lists.h"
#include "server/accounts/records.h"
#include "server/api/call.h"
#include "server/ranks/boards.h"

namespace tharn::server {
namespace {

constexpr int kMostRows = 100;

std::string BoardOf(const Call& call, const std::string& ladder) {
  const Form& form = call.form;
  if (ladder == "tharn") return TharnBoard(form.IntOr("difficulty", 1), form.Flag("hardcore"));
  if (ladder == "survivor") return SurvivorBoard(form.IntOr("heat", 0));
  if (ladder == "worldboss") return WorldBossBoard(call.now);
  // The remaining ladders bear the same names as their boards.
  return ladder;
}

UserData Row(Call& call, const std::string& ladder, const Standing& standing, int rank) {
  UserData row = SummaryRecord(call, standing.character_id);
  row.thisRank = rank;
  // Survivor scores are packed, so stages and time have to be taken apart again for the row.
  if (ladder == "survivor") {
    const SurvivorScore run = SurvivorScore::Unpack(standing.score);
    row.survivor_stage = run.stages;
    row.total_time = run.seconds;
  }
  return row;
}

}  // namespace

// Anybody may ask, so the rows hold only what a summary does.
std::string ListRanks(Call& call) {
  const std::string ladder = call.form.OneOf(
      "ladder", {"pvp", "pve", "draft", "survivor", "tharn", "survival", "worldboss"});
  const std::string board = BoardOf(call, ladder);
  const int wanted = call.form.IntOr("how_many", 12, 1, kMostRows);
  const int asker = call.form.IntOr("my_id", 0);

  std::vector<Standing> best = BestOf(call.db, board, wanted);
  const auto ownScore = ScoreOf(call.db, board, asker);
  // With fewer than three rows there is no room for a leader, the gap and the asker. With 12
  // wanted, the answer is 10 leaders, a gap and the asker's row.
  const bool isBelow =
      ownScore && wanted > 2 && !std::ranges::count(best, asker, &Standing::character_id);
  if (isBelow) best.resize(wanted - 2);

  FriendList ranks;
  for (int i = 0, rank = 1; i < Count(best); ++i) {
    // Scores 90, 80, 80, 70 rank 1, 2, 2, 4, which agrees with RankOf's one plus the number of
    // better players.
    if (i > 0 && best[i].score < best[i - 1].score) rank = i + 1;
    ranks.list.push_back(Row(call, ladder, best[i], rank));
  }
  if (isBelow) {
    ranks.list.emplace_back().id = -1;  // shown as a gap
    ranks.list.push_back(Row(call, ladder, {asker, *ownScore}, RankOf(call.db, board, asker)));
  }
  // The rows leave out what is empty, but the list itself is always there.
  return ranks.list.empty() ? ToJson(ranks) : ToJson(ranks, Defaults::Omit);
}

std::string ListTharnResults(Call& call) {
  // The user_id column is matched with a character's id here, not an account's.
  return ToJson(TharnResults{call.db.All<TharnResult>(
      "SELECT * FROM tharn_results WHERE user_id = ?", call.character.id)});
}

// The page is headed "Your best solo games".
std::string ListSurvivorRuns(Call& call) {
  return ToJson(SurvivorRuns{call.db.All<SurvivorRun>(
      "SELECT * FROM survivor_runs WHERE user_id = ? AND heat = ? AND num_players = 1 "
      "ORDER BY stage DESC, total_time LIMIT ?",
      call.character.id, call.form.Int("heat", 0), call.form.Int("limit", 1, kMostRows))});
}

}  // namespace tharn::server
