// Leaderboards. A board is a name under which each character has at most one score; higher is
// better, and equal scores share a rank.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/accounts/accounts.h"

namespace tharn {
struct UserData;
}

namespace tharn::server {

inline constexpr std::string_view kPveBoard = "pve";
inline constexpr std::string_view kPvpBoard = "pvp";
inline constexpr std::string_view kDraftBoard = "draft";
inline constexpr std::string_view kSurvivalBoard = "survival";
inline constexpr std::string_view kActBoard = "act";  // of those who have cleared every level
std::string TharnBoard(int difficulty, bool hardcore);
std::string TharnLevelBoard(int tier, int difficulty);
std::string SurvivorBoard(int heat);
std::string WorldBossBoard(Seconds moment);

// More levels come first, then the better ratings.
int TharnScore(const CharacterRow& character);

// More stages come first, then the shorter time.
struct SurvivorScore {
  static SurvivorScore Unpack(int score);
  int Pack() const;

  int stages;
  int seconds;
};

void SetScore(Database& db, std::string_view board, int characterId, int score);
void RemoveScore(Database& db, std::string_view board, int characterId);
std::optional<int> ScoreOf(Database& db, std::string_view board, int characterId);

// 0 for a character that is not on the board. Neither takes longer with more players.
int RankOf(Database& db, std::string_view board, int characterId);
int PlayersOn(Database& db, std::string_view board);

struct Standing {
  int character_id = 0;
  int score = 0;

  THARN_RECORD(character_id, score)
};
std::vector<Standing> BestOf(Database& db, std::string_view board, int count);

void ReadRankings(Database& db, const CharacterRow& character, Seconds now, UserData& user);

}  // namespace tharn::server
