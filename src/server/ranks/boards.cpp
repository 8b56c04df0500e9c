/*
 * Keeps each board as rows of one integer score, packing two criteria into it where the second has
 * to break ties. Scores are written through SetScore, which bounds them to 30 bits. RankOf and
 * PlayersOn then add up counts from score_buckets instead of going through the scores.
 * ReadRankings copies a character's places into UserData.
 */
#include "server/ranks/boards.h"

#include <fmt/format.h>

#include "base/maths.h"
#include "game/data/user_data.h"
#include "server/storage/database.h"

namespace tharn::server {
namespace {

// Thirty bits, so that a score shifted right by 24 is at most 63 and fits the top group of 64
// buckets.
constexpr int kHighestScore = (1 << 30) - 1;
constexpr int kScoreStep = 1 << 16;  // between two values of a score's first criterion

}  // namespace

std::string TharnBoard(int difficulty, bool hardcore) {
  return fmt::format("tharn/{}/{:d}", difficulty, hardcore);
}
std::string TharnLevelBoard(int tier, int difficulty) {
  return fmt::format("level/{}/{}", difficulty, tier);
}
std::string SurvivorBoard(int heat) { return fmt::format("survivor/{}", heat); }
std::string WorldBossBoard(Seconds moment) { return fmt::format("worldboss/{}", moment / kDay); }

// The rating must stay below 65536, or it would carry into the tharn count: 3 and 500 give 197108.
int TharnScore(const CharacterRow& character) {
  return character.tharn * kScoreStep + character.total_tharn_rating;
}

SurvivorScore SurvivorScore::Unpack(int score) {
  return {score / kScoreStep, kScoreStep - 1 - score % kScoreStep};
}

// Time is subtracted so that the quicker run scores higher: 5 stages in 600 seconds pack to
// 392615, and Unpack gives both back. Times above 65535 are stored as 65535.
int SurvivorScore::Pack() const {
  return stages * kScoreStep + kScoreStep - 1 - Clamp(seconds, 0, kScoreStep - 1);
}

void SetScore(Database& db, std::string_view board, int characterId, int score) {
  RemoveScore(db, board, characterId);  // the buckets follow insertions and deletions
  db.Run("INSERT INTO scores (character_id, board, score) VALUES (?, ?, ?)", characterId, board,
         Clamp(score, 0, kHighestScore));
}

void RemoveScore(Database& db, std::string_view board, int characterId) {
  db.Run("DELETE FROM scores WHERE character_id = ? AND board = ?", characterId, board);
}

std::optional<int> ScoreOf(Database& db, std::string_view board, int characterId) {
  return db.One<int>("SELECT score FROM scores WHERE character_id = ? AND board = ?", characterId,
                     board);
}

int RankOf(Database& db, std::string_view board, int characterId) {
  const auto score = ScoreOf(db, board, characterId);
  if (!score) return 0;
  // Each shift counts only the buckets above the score's own within its group of 64, so the ranges
  // do not overlap. Score 130 takes buckets 131 to 191 at shift 0 and 3 to 63 at shift 6, which
  // begin at score 192.
  return 1 + *db.One<int>(
                 "SELECT sum(players) FROM bucket_sizes size CROSS JOIN score_buckets b "
                 "ON board = ?1 AND b.shift = size.shift "
                 "AND bucket > (?2 >> size.shift) AND bucket <= ((?2 >> size.shift) | 63)",
                 board, *score);
}

int PlayersOn(Database& db, std::string_view board) {
  return *db.One<int>("SELECT sum(players) FROM score_buckets WHERE board = ? AND shift = 24",
                      board);
}

std::vector<Standing> BestOf(Database& db, std::string_view board, int count) {
  return db.All<Standing>(
      "SELECT character_id, score FROM scores WHERE board = ? ORDER BY score DESC LIMIT ?", board,
      count);
}

void ReadRankings(Database& db, const CharacterRow& character, Seconds now, UserData& user) {
  const auto rank = [&](std::string_view board) { return RankOf(db, board, character.id); };
  user.pveRanking = rank(kPveBoard);
  user.pvpRanking = rank(kPvpBoard);
  user.draftRanking = rank(kDraftBoard);
  user.survivalRanking = rank(kSurvivalBoard);
  user.worldbossRanking = rank(WorldBossBoard(now));
  // For other characters the fields below keep the values they had.
  if (!character.is_old_system) return;
  user.tharnRanking = rank(TharnBoard(character.difficulty, character.hardcore));
  user.tharnRankingAct1 = rank(kActBoard);
  user.totalPlayersAct1Finished = PlayersOn(db, kActBoard);
}

}  // namespace tharn::server
