// Accounts and their characters as they are stored. To change one, run SQL, or change the row and
// Database::Update it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/record.h"
#include "server/clock.h"

namespace tharn::server {

class Database;

inline constexpr int kMaxCharacters = 8;

struct AccountRow {
  int id = 0;
  std::string password_hash;
  std::string email;
  bool is_bot = false;
  Seconds created_at = 0;
  std::string created_from;
  int selected_chara_id = 0;
  std::string language;
  std::string last_version_played;
  int gold = 0;
  int feed = 0;
  int skin_tokens = 1;  // pays for a second character, or for a skin
  int pet_slots = 1;
  int available_difficulty = 1;
  bool has_finished_act1 = false;

  THARN_RECORD(id, password_hash, email, is_bot, created_at, created_from, selected_chara_id,
               language, last_version_played, gold, feed, skin_tokens, pet_slots,
               available_difficulty, has_finished_act1)
};

struct CharacterRow {
  int id = 0;
  int main_id = 0;  // the account
  std::string username;
  std::string skin;
  std::string aura;
  Seconds created_at = 0;
  bool is_old_system = false;  // follows the Tharn levels
  int difficulty = 1;
  bool hardcore = false, hardcore_death = false;
  int xp = 0, level = 1;
  int maxHealth = 200;
  int tharn = 0, total_tharn_rating = 0, tharn_base_mf = 0;
  int heat_completed = 0, num_survivor_games = 0, survivor_stage = 0;
  int survival_tier = 0, survival_best_time = 0;
  int worldboss_latest_result = 0;
  int highest_draft_score = 0;
  int pve_elo = 0, pvp_elo = 0, max_stars_reached = 0;
  int number_of_builds = 1, current_build = 1;
  int masteries_bought = 0;
  Seconds last_survival_at = 0, last_worldboss_at = 0;

  THARN_RECORD(id, main_id, username, skin, aura, created_at, is_old_system, difficulty, hardcore,
               hardcore_death, xp, level, maxHealth, tharn, total_tharn_rating, tharn_base_mf,
               heat_completed, num_survivor_games, survivor_stage, survival_tier,
               survival_best_time, worldboss_latest_result, highest_draft_score, pve_elo, pvp_elo,
               max_stars_reached, number_of_builds, current_build, masteries_bought,
               last_survival_at, last_worldboss_at)

  bool IsDead() const { return hardcore && hardcore_death; }
};

std::optional<CharacterRow> FindCharacter(Database& db, int id);
// The character of that name, ignoring the case of ASCII letters, or else the one whose name looks
// the same. Of two that were named alike before look-alikes were refused, the older is the one that
// every other spelling finds.
std::optional<CharacterRow> FindCharacterNamed(Database& db, std::string_view name);

// These refuse the request (404) when there is no such row.
AccountRow LoadAccount(Database& db, int id);
CharacterRow LoadCharacter(Database& db, int id);

// Stores a character with the starter skills of its skin, which its account then owns. Returns the
// id.
int CreateCharacter(Database& db, const CharacterRow& character);
// Stores an account with its main character, whose id it takes and returns.
int CreateAccount(Database& db, const AccountRow& account, CharacterRow mainCharacter);

void SelectCharacter(Database& db, int accountId, int characterId);

void AddMeals(Database& db, int accountId, int amount);
void AddSkinTokens(Database& db, int accountId, int amount);
void AddGold(Database& db, int accountId, int amount);
// Refuses the request (409) when the account cannot pay. Returns what is left.
int SpendGold(Database& db, int accountId, int price);

}  // namespace tharn::server
