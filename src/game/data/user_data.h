// A character and its account, as the web API sends them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"
#include "game/data/account_totals.h"
#include "game/data/draft_records.h"
#include "game/data/game_records.h"
#include "game/data/item.h"
#include "game/data/pet_data.h"
#include "game/data/skill_records.h"
#include "game/data/tharns.h"

namespace tharn {

// An owned skin or aura.
struct Skin {
  int id = 0;
  int user_id = 0;
  std::string skin;
  std::string type;

  THARN_RECORD(id, user_id, skin, type)
};

// One of an account's characters, as its tile shows it.
struct CharaData {
  int id = -1;  // -1: the tile that creates a character.
  int main_id = 0;
  int difficulty = 0;
  int hardcore = 0;
  int tharn = 0;
  int hardcore_death = 0;
  int level = 0;
  int heat_completed = 0;
  int date_created = 0;
  std::string username, skin, aura;
  bool is_old_system = false;

  THARN_RECORD(id, main_id, difficulty, hardcore, tharn, hardcore_death, level, heat_completed,
               date_created, username, skin, aura, is_old_system)
};

// Call UpdateFields after reading or changing a record, before anything reads the inherited totals.
struct UserData : AccountTotals {
  // Who it is.
  int id = 0;       // The character, which requests send as "user_id".
  int main_id = 0;  // The account.
  int selected_chara_id = 0;
  std::string username, main_username, email, steam_name, region, language;
  std::string date_created, account_date_created;
  std::string password;  // The digest that requests send. Never to be logged or shown.
  std::string skin, aura;
  std::string last_version_played;
  bool is_old_system = false;
  bool hardcore = false, hardcore_death = false;
  std::vector<CharaData> characters;

  // Where it is, for its friends.
  int connected = 0;
  int current_roomid = 0;
  std::string invite_date;
  std::string spectatable_game;  // "" or "0": nothing to watch.

  // Progress.
  int xp = 0, level = 0;
  int difficulty = 0, available_difficulty = 0;
  int heat_completed = 0;
  int tharn = 0;  // Levels cleared.
  int total_tharn_rating = 0;
  int num_survivor_games = 0, survivor_stage = 0, survivor_best_time = 0;
  int survival_tier = 0, survival_best_time = 0;
  int worldboss_latest_result = 0;
  int highest_draft_score = 0;
  int max_stars_reached = 0;
  int saved_diana = 0, saved_uruk = 0, saved_lila = 0, saved_korgar = 0, saved_alaric = 0,
      saved_skelli = 0;
  std::vector<TharnResult> tharnResults;

  // What is open to it.
  int can_play_survival = 0, can_play_worldboss = 0;
  int unlocked_act_2 = 0, unlocked_act_3 = 0, unlocked_act_4 = 0;
  bool has_finished_act1 = false, has_unlocked_modes = false;
  bool unlocked_breaker = false, unlocked_ultimate = false;
  int has_bought_starter = 0;
  int number_of_builds = 0, current_build = 0;
  int masteries_bought = 0;
  int pet_slots = 0, autocastSlots = 0, item_limit = 0;

  // Ratings and ranks.
  int pve_elo = 0, pvp_elo = 0;
  int tharnRanking = 0, pveRanking = 0, pvpRanking = 0, survivalRanking = 0, worldbossRanking = 0;
  int survivorRanking = 0, draftRanking = 0;
  int totalPlayersAct1Finished = 0, tharnRankingAct1 = 0;
  int total_gear_power = 0, total_time = 0;
  int thisRank = 0;  // Its place in the leaderboard that it came with.

  // Base stats.
  int maxHealth = 0;
  int tharn_base_mf = 0, final_mf = 0;
  int powerBonus = 0, moveSpeedBonus = 0;
  int wbDurationIncrease = 0, wbRespawnTimeDecrease = 0;
  bool canReviveShades = false;
  float critModifierBonus = 0;

  // Belongings.
  int gold = 0, feed = 0, skin_tokens = 0;
  std::vector<Item> inventoryItems, equippedItems, soldItems;
  std::vector<SkillData> inventorySkills, equippedSkills;
  std::vector<ModData> emptyMods;  // Rolls that wait for a choice.
  std::vector<PetData> pets, equippedPets;
  std::vector<Skin> skins;
  bool showWBReward = false;
  Item wbReward;

  // The draft run.
  int draft_id = -1, other_player_draft_id = -1;  // -1: none.
  int draft_tier = 0;
  int draft_tickets = 0;
  bool infinite_draft_tickets = false;
  int health = 0;  // Carried from one level of the run to the next.
  std::vector<DraftPath> draftPaths;
  std::vector<Tharn> draftTharns;  // Made from `draftPaths`.

  THARN_RECORD(id, main_id, selected_chara_id, draft_id, other_player_draft_id, draft_tier,
               final_mf, difficulty, available_difficulty, xp, level, heat_completed, username,
               main_username, email, steam_name, region, language, date_created,
               account_date_created, password, skin, aura, connected, current_roomid, invite_date,
               number_of_builds, current_build, masteries_bought, pet_slots, hardcore_death,
               pve_elo, pvp_elo, max_stars_reached, gold, draft_tickets, tharn, total_tharn_rating,
               survival_best_time, survivor_best_time, survival_tier, worldboss_latest_result,
               highest_draft_score, survivor_stage, maxHealth, tharn_base_mf, powerBonus,
               moveSpeedBonus, saved_diana, saved_uruk, saved_lila, saved_korgar, saved_alaric,
               saved_skelli, autocastSlots, feed, can_play_survival, can_play_worldboss,
               unlocked_act_2, unlocked_act_3, unlocked_act_4, skin_tokens, has_bought_starter,
               item_limit, num_survivor_games, last_version_played, has_finished_act1, hardcore,
               infinite_draft_tickets, has_unlocked_modes, is_old_system, characters, tharnRanking,
               pveRanking, pvpRanking, survivalRanking, worldbossRanking, survivorRanking,
               draftRanking, totalPlayersAct1Finished, tharnRankingAct1, total_gear_power,
               total_time, spectatable_game, unlocked_breaker, unlocked_ultimate, health,
               draftPaths, thisRank, showWBReward, wbReward, equippedPets, pets, inventoryItems,
               equippedItems, soldItems, inventorySkills, equippedSkills, emptyMods, skins,
               tharnResults, wbDurationIncrease, wbRespawnTimeDecrease, canReviveShades,
               critModifierBonus)

  // Works out the totals and the draft levels afresh. `fullAutoPreferred` is the player's
  // "FullAuto" preference.
  void UpdateFields(bool fullAutoPreferred);
  void DraftPathToTharn();

  // The owned skill of that name, equipped or not; null when there is none.
  const SkillData* FindSkill(std::string_view skillName) const;

  // The guardians met in the cleared levels, and the highest tier at which one led a level (-1:
  // never).
  std::vector<std::string> PossibleGuardians() const;
  int TierThisGuardian(std::string_view guardianName) const;

  // What a character with `xp` in total still lacks for a level.
  static int XPToReachLevel(int targetLevel, int xp = 0);
  int XPInCurrentLevel() const;
};

// Friends, a leaderboard or the players of a lobby.
struct FriendList {
  std::vector<UserData> list;

  THARN_RECORD(list)
};

}  // namespace tharn
