// What the stage tells the game server: that a game begins, how it ended, or that it was abandoned.
#include <algorithm>

#include "base/lists.h"
#include "base/log.h"
#include "engine/scene/world.h"
#include "game/battle_ui/menu_panel_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/online/button_leave_game.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/settings.h"
#include "game/skills/skill.h"
#include "game/stage/flag_text.h"
#include "game/stage/game_modes.h"
#include "game/stage/game_variables.h"
#include "game/stage/skill_results.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// The answers to create_game that are meant for the player.
constexpr auto kRefusals =
    Cst::Names("You need to unlock this act first.", "You can only play this mode once per day.",
               "Can't create game with a dead or deleted character.",
               "You cannot play this new mode with an old character.",
               "You cannot play this mode with a new character.",
               "You cannot play this mode without unlocking it.");

// The digits are kept as text beside the number, so that an id too large for an int can still be
// quoted in the error.
struct NewGame {
  std::string digits;
  std::optional<int> id;  // none when the digits do not fit
  std::string loots;
};

// The game's id, directly followed by one line of JSON.
std::optional<NewGame> ParseNewGame(std::string_view answer) {
  // The answer 123{"list":[]} splits into the id 123 and the loots {"list":[]}. A refusal starts
  // with a letter, which puts the first non-digit at 0, and a bare number has none at all: both
  // give no game.
  const size_t digits = answer.find_first_not_of("0123456789");
  if (digits == 0 || digits == answer.npos) return {};
  const std::string_view loots = answer.substr(digits);
  // Only the outer shape is checked here. PotentialLoots does the real parsing on each client.
  if (!loots.starts_with('{') || !loots.ends_with('}') || HasText(loots, "\n")) return {};
  const std::string_view id = answer.substr(0, digits);
  return NewGame{std::string(id), ParseInt(id), std::string(loots)};
}

// These are the ids of players in the room, the same ones that AddPlayerResults appends to its
// field names.
std::string JoinIds(const std::vector<Ref<Player>>& players) {
  std::vector<std::string> ids;
  for (const Ref<Player>& player : players) ids.push_back(ToText(player->playerid));
  return Join(ids, ",");
}

// The value may be a data member or a function, as std::invoke takes both. Integer division drops
// the fraction, so 1000 and 1001 average 1000, and an empty list gives 0 because the divisor is
// never below 1. Every player in the list must have a user.
int AverageOf(const std::vector<Ref<Player>>& players, auto value) {
  int sum = 0;
  for (const Ref<Player>& player : players) sum += std::invoke(value, *player->user);
  return sum / std::max(Count(players), 1);
}

// Handed to AverageOf in place of a data member. A character with nothing equipped counts as 0 and
// still lowers the average.
int GearPower(const UserData& user) {
  int sum = 0;
  for (const Item& item : user.equippedItems) sum += item.gear_power;
  return sum;
}

// Adds one player's figures to the end_game form. The skills become one text of name and mastery
// pairs, each closed by a semicolon, with empty slots left out.
void AddPlayerResults(Form& form, const Player& player, const Loots& loots) {
  std::string skills;
  for (const Ref<Skill>& skill : player.skillList) {
    if (skill) skills += Fill("{0},{1};", skill->skillName, skill->mastery);
  }
  // Works on a copy, so the stage's list stays whole for the next player. Loot counts only once
  // looted_by holds this player's id, which is why AwardTreasure writes it before it ends the
  // game.
  std::vector<LootData> looted = loots.list;
  std::erase_if(looted, [&](const LootData& loot) { return loot.looted_by != player.playerid; });
  // Health below 0 is sent as 0, for the percentage too.
  const int health = std::max(player.health, 0);

  // The factor 100.0 makes the division a floating point one: 45 health out of 60 gives 75, where
  // integers would have given 0 for 45 / 60. A maximum of 0 is divided as 1.
  const Form fields{
      {"health_left", health},
      {"health_percent", RoundToInt(100.0 * health / std::max(player.maxHealth, 1))},
      {"damage", player.damageDone},
      {"damage_pve", player.damageToGuardians},
      {"damage_pvp", player.damageToPlayers},
      {"heal", player.helpToPlayers},
      {"demons", player.demonsKilled},
      {"isShade", TrueOrFalse(player.isShade)},
      {"gotHit", TrueOrFalse(player.gotHit)},
      {"isBot", TrueOrFalse(player.isBot)},
      {"skills", skills},
      {"quests", ToJson(player.accomplishedQuests)},
      {"loots", ToJson(looted)},
      {"skillResults", ToJson(FormatSkillResults(player))},
  };
  // The field "damage" of player 3 is sent as "player_damage_3", so the fields of several players
  // can share one form.
  for (const FormField& field : fields) {
    form.emplace_back(Fill("player_{0}_{1}", field.name, player.playerid), field.value);
  }
}

// The answer's text. A failure is reported without troubling the player, and gives nothing.
Task<std::string> PostQuietly(std::string page, Form form, bool logsAnswer = false) {
  const Ref<LoginManager> session = LoginManager::Instance();
  // The form is not moved into the request, because a failure needs its fields for the report
  // below.
  const Answer answer = co_await WebApi::Post(page, form);
  if (answer) {
    if (logsAnswer) Log::Info("DB {} result {}", page, WebApi::WithoutPassword(answer.text));
    co_return answer.text;
  }
  session->ErrorLog(Fill("Silent error with GlobalDBQuery page : {0} ping : {1}", page,
                         Use<rooms::Client>().PingMilliseconds()),
                    answer.error);
  // The caller's fields alone: the credentials stay out of the report.
  std::erase_if(form, [](const FormField& field) {
    return field.name == WebApi::kUserId.name || field.name == WebApi::kPassword.name;
  });
  session->ErrorLog("Detail for the error " + answer.text,
                    Tools::GetFormDetailsAsString(EncodeForm(form)));
  // The caller cannot tell a failure from an empty answer, and simply carries on with no rewards.
  co_return "";
}

// Nothing waits for it: a failure is logged by the request itself.
Routine PostStopLadderQueue(Form form) {
  const Answer answer = co_await WebApi::Post("stop_ladder_queue", std::move(form));
  if (answer) Log::Info("{}", WebApi::WithoutPassword(answer.text));
}

// The id is taken by value, so the request does not have to read the stage again.
Routine PostAbandon(int gameid) {
  co_await PostQuietly("abandon_game", {{"gameid", gameid}, WebApi::kUserId, WebApi::kPassword});
}

}  // namespace

// False when the server gave no game, in which case the room is on its way back to the menu.
Task<bool> StageManager::CreateGameDBQuery() {
  Log::Info("Creating game db query");
  // One list feeds the ids, the count and the averages, so they agree even if someone leaves
  // during the request. There must be a local player, and each present player must have a user.
  const std::vector<Ref<Player>> players = PresentPlayers();
  Form form{
      {"room_number", Use<rooms::Client>().RoomName()},
      {"draft_id", draft_id},
      {"difficulty", difficulty},
      {"other_player_draft_id", other_player_draft_id},
      {"masterclient", ui->player->playerid},
      {"players", JoinIds(players)},
      {"number_players", Count(players)},
      {"mode", gameMode},
      {"guardians", Join(currentGuardians.Keys(), ",")},
      {"tier", tier},
      {"average_pve_elo", average_pve_elo},
      {"average_pvp_elo", AverageOf(players, &UserData::pvp_elo)},
      {"average_tharn", AverageOf(players, &UserData::tharn)},
      {"average_gear_power", AverageOf(players, GearPower)},
      {"survivor_tier", IsMode("survivor") ? survivor_tier : 0},
      {"is_retry", isRetry},
      {"version", Use<GameSettings>().version},
      {"stop_ladder_queue", isCoop ? 0 : 1},
  };
  if (IsMode("draft")) form.emplace_back("draft_type", tharn.type);
  form.insert(form.end(), {WebApi::kUserId, WebApi::kPassword});

  const Answer answer = co_await WebApi::Post("create_game", std::move(form));
  // Each way of failing calls GiveUp and returns false before gameid is touched.
  if (!answer) {
    GiveUp("Timeout on Game creation. Please try again", "Error 3 in create game db query.",
           answer.error, false);
    co_return false;
  }
  const std::optional<NewGame> created = ParseNewGame(answer.text);
  if (!created) {
    Log::Error("Could not parse gameid {}", WebApi::WithoutPassword(answer.text));
    // A known refusal is shown to the player word for word. Anything else is replaced by a general
    // message, and the raw answer goes along as the detail.
    GiveUp(Contains(kRefusals, answer.text) ? answer.text : "Error with this game.",
           "Error 1 in create game db query.", answer.text, false);
    co_return false;
  }
  // The server's answer had the right form, so this is no refusal but a game we cannot hold.
  if (!created->id) {
    // An answer that starts with 99999999999 ends up here: the digits are well formed but do not
    // fit an int.
    const std::string error = Fill("game id {0} is out of range", created->digits);
    Log::Error("Error in create game db query : {}", error);
    GiveUp("Timeout on Game creation, please try again.", "Error 2 in create game db query.",
           Fill("Game id : {0} , {1}", gameid, error), false);
    co_return false;
  }
  // From here on gameid is 0 or more, which is what UpdateDBAndWaitForResult waits for if the game
  // has already ended.
  gameid = *created->id;
  // Buffered, so that a late joiner receives the loots too. The reset makes them replace whatever
  // an earlier game left in the list.
  view->Call<&StageManager::PotentialLoots>(rooms::Target::AllBuffered, created->loots, true);
  co_return true;
}

// Runs on every client. CreateGameDBQuery sends a full list with reset, and CreateDemonLoots adds
// to it without. A text that cannot be parsed leaves the list as it was, even when a reset was
// asked for.
void StageManager::PotentialLoots(std::string db_result, bool reset) {
  const std::optional<Loots> loots = FromJson<Loots>(db_result);
  if (!loots) {
    Log::Info("No potential loots {}", db_result);
    return;
  }
  if (reset) potentialLoots.list.clear();
  potentialLoots.list.insert(potentialLoots.list.end(), loots->list.begin(), loots->list.end());
  Log::Info("Potential loots : {}", potentialLoots.list.size());
}

// The answer is passed on unparsed, and each client reads it in PotentialLoots. If the request
// fails nothing is sent, and the loots already known remain.
Routine StageManager::CreateDemonLoots() {
  const Answer answer = co_await WebApi::Post(
      "create_demon_loots",
      {{"game_mode", gameMode}, {"game_id", gameid}, {"survivor_tier", survivor_tier}});
  if (!answer) co_return;
  view->Call<&StageManager::PotentialLoots>(rooms::Target::AllBuffered, answer.text, false);
}

// Collects the results as they stand now, so that nothing which happens during the later wait can
// change them. A solo end reports the local player alone, any other end reports everyone in the
// game. Only the game's id is missing, and UpdateDBAndWaitForResult adds it.
void StageManager::EndGameDBQuery(bool soloEnd) {
  Log::Info("DB end game by player {}", ui->player ? ui->player->Name() : "");
  bugCatcher += ",StartedEndGameDB";
  std::vector<Ref<Player>> players = soloEnd ? std::vector{ui->player} : game->players;
  // With no local player the solo list holds one empty reference, and this leaves the list empty.
  std::erase_if(players, [](const Ref<Player>& player) { return !player || !player->user; });
  // The uploader comes first.
  if (const int own = IndexOf(players, ui->player); own > 0) std::swap(players[0], players[own]);

  Form form;
  float gameLength = cumulativePlayTime;
  // A survivor run takes its length from the total of its last recorded stage. Without any
  // recorded stage it falls back on the play time, like the other modes.
  if (IsMode("survivor") && !stageResults.empty()) {
    gameLength = stageResults.back().totalTime;
    Log::Info("Survivor game length : {} vs cumul {}", RoundToInt(gameLength),
              ToText(cumulativePlayTime));
    form.emplace_back("stage_results", ToJson(stageResults));
  }
  // The brawl winner is -1 unless a winner has been recorded.
  form.insert(form.end(),
              {
                  {"success", success},
                  {"guardian_kills", guardian_kills},
                  {"guardians_killed", Join(guardiansKilled, ",")},
                  {"guardians_health_left", guardiansHealthLeft},
                  {"survival_checkpoint", survival_checkpoint},
                  {"game_length", RoundToInt(gameLength)},
                  {"survivor_stage", survivor_stage},
                  {"survivor_tier", survivor_tier},
                  {"solo_end", soloEnd ? 1 : 0},
                  {"brawl_winner", playerWhoWonBrawl ? playerWhoWonBrawl->playerid : -1},
                  {"player_ids", JoinIds(players)},
              });
  // Uses the same list as player_ids above, so each id sent there has its fields here.
  for (const Ref<Player>& player : players) AddPlayerResults(form, *player, potentialLoots);
  form.insert(form.end(), {WebApi::kUserId, WebApi::kPassword});
  StartRoutine(UpdateDBAndWaitForResult(std::move(form), soloEnd));
}

// Owns the form, since EndGameDBQuery returns while this is still waiting.
Routine StageManager::UpdateDBAndWaitForResult(Form form, bool soloEnd) {
  Log::Info("Updating DB with end game results");
  bugCatcher += ",updatingDBwithResult";
  // A game can end before the server has given its id, as a training stopped at once does.
  co_await WaitUntil([this] { return gameid >= 0; }, kTimeout);
  // If the wait timed out, the results are still sent, with the id as it stands.
  form.emplace_back("gameid", gameid);
  const std::string rewards = co_await PostQuietly("end_game", std::move(form), true);
  bugCatcher += ",resultIs:" + rewards;
  // Reached after a failed request as well, so a player whose button UpdateIGMenu had hidden can
  // still leave.
  ui->menu->buttonLeaveGame->SetActive(true);
  // The rewards of someone who leaves early are no business of those who play on.
  if (!soloEnd && IsMaster() && Tools::NonSpecPlayers().size() > 1) {
    // The master shares the rewards with the room, buffered for those who join later. A client
    // alone, one that is not the master, or one that leaves early shows them only to itself.
    view->Call<&StageManager::UpdateDBResultsForAll>(rooms::Target::AllViaServerBuffered, rewards);
  } else {
    UpdateDBResultsForAll(rewards);
  }
}

// The routine belongs to GameModes and not to the stage, so it does not end with the stage's own
// routines.
void StageManager::AbandonGame() { GameModes::Instance()->StartRoutine(PostAbandon(gameid)); }

// On the session's object, so that the queue hears of it even when the room is left at once.
void StageManager::StopLadderQueue() const {
  Log::Info("Stopping ladder queue, so new players cant join anymore");
  // The id and the room's name are read now, while the client is still in the room, and travel
  // inside the form.
  LoginManager::Instance()->StartRoutine(
      PostStopLadderQueue({{"game_id", gameid},
                           {"room_number", Use<rooms::Client>().RoomName()},
                           WebApi::kUserId,
                           WebApi::kPassword}));
}

}  // namespace tharn
