// Requests about other players: leaderboards, their records, and how many are around.
#include "base/log.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/ui_player_in_game.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/rank.h"
#include "game/sheet/show_player.h"
#include "game/units/player.h"

namespace tharn {
namespace {

constexpr int kGapInRanking = -1;  // the id of the record that stands for the ranks left out
constexpr float kSecondsBetweenCounts = 15;

struct Score {
  std::string text;
  // -1 for the ladders without a rank; ScoreOn sets it for pve alone.
  int rankIndex = -1;
};

std::string TharnScore(const UserData& player) {
  // Whole-number division, with 0 for a player without tharns instead of a division by zero. 310
  // points over 4 tharns give 77, so the medal is looked up with 2 * 27 = 54; an average of 50 or
  // less looks it up with 0.
  const int average = player.tharn > 0 ? player.total_tharn_rating / player.tharn : 0;
  const std::string color =
      Texts::Instance().RatingToMedal(2 * std::max(average - 50, 0), true, true, 10);
  return Fill("T{0} / <color={1}>{2}%</color>", player.tharn, color, average);
}

Score ScoreOn(const std::string& ladder, const UserData& player) {
  if (ladder == "survival") return {Tools::SecondsToMinutes(player.survival_best_time)};
  if (ladder == "tharn") return {TharnScore(player)};
  if (ladder == "worldboss") return {ToText(player.worldboss_latest_result)};
  if (ladder == "draft") return {ToText(player.highest_draft_score)};
  if (ladder == "survivor") {
    return {Fill("[<color=yellow>{0}</color>] {1}", player.survivor_stage,
                 Tools::SecondsToMinutes(player.total_time))};
  }
  if (ladder != "pve") return {};
  const Rank rank = RankAndStar(player.pve_elo, Texts::Instance(), true);
  return {rank.name + ToText(rank.stars), rank.rankIndex};
}

void AddRankRow(Object& list, const std::string& ladder, const UserData& player, int myId) {
  auto& row =
      Instantiate<UiPlayerInGame>(SkinLoader::Instance().Prefab(SkinLoader::kPlayerRank), {list});
  if (player.id == kGapInRanking) return row.Output(nullptr, {}, "...", -1, -1);
  const Score score = ScoreOn(ladder, player);
  row.Output(&player, score.text, ToText(player.thisRank), myId, score.rankIndex);
}

}  // namespace

Routine LoginManager::OutputRanks(Ref<Object> playerList, std::string ladder, int playerRank,
                                  int howMany, int myScore, int heat) {
  // Held across the request, because a logout or another login may replace user before the rows
  // are drawn with me->id.
  const std::shared_ptr<UserData> me = user;
  if (!me) co_return;
  playerList->DestroyChildren();
  if (const Ref<Label> title = playerList->Parent()->FindInChildren<Label>()) {
    title->text = Texts::Instance().bestPlayers;
  }
  std::optional<FriendList> ranking = WebApi::Read<FriendList>(
      co_await WebApi::PostForm("player_ranks", {{"ladder", ladder},
                                                 {"player_rank", playerRank},
                                                 {"how_many", howMany},
                                                 {"my_score", myScore},
                                                 {"hardcore", int{me->hardcore}},
                                                 {"difficulty", me->difficulty},
                                                 {"my_id", me->id},
                                                 {"heat", heat}}));
  if (!ranking || !playerList) co_return;

  playerList->DestroyChildren();  // another request may have filled it meanwhile
  // With howMany at 10 and 12 records in the answer, 10 rows are drawn; a shorter answer sets the
  // count itself. The world boss podium below takes the whole list, and only after the rows have
  // read it.
  const int rows = std::min(howMany, static_cast<int>(ranking->list.size()));
  for (int i = 0; i < rows; ++i) AddRankRow(*playerList, ladder, ranking->list[i], me->id);
  if (ladder == "worldboss") worldbossCurrentPodium = std::move(ranking->list);
}

Routine LoginManager::InspectPlayer(int id) {
  const std::shared_ptr<UserData> record = ReadAccount(co_await WebApi::Post(
      "inspect_player", {WebApi::kPassword, WebApi::kUserId, {"target_id", id}}));
  // Looked up after the answer, since the scene may have changed during the wait; the open
  // inspection is closed only once there is a record to show in its place.
  const Ref<InspectPlayerGO> holder = FindInScene<InspectPlayerGO>();
  if (!record || !holder) co_return;
  CloseInspection();
  Instantiate<ShowPlayer>(SkinLoader::Instance().Prefab(SkinLoader::kShowPlayer), {holder->Self()})
      .OutputFields("items", record);
}

Routine LoginManager::GetPlayerData(int id, Ref<Player> player, std::shared_ptr<UserData> userData,
                                    int draft_id) {
  const std::shared_ptr<UserData> record = ReadAccount(co_await WebApi::Post(
      "inspect_player",
      {WebApi::kPassword, WebApi::kUserId, {"target_id", id}, {"is_draft", draft_id}}));
  if (!record) co_return;
  // The caller's record is overwritten in place, so whoever shares the pointer sees the new
  // values, and the unit is given that same pointer. Without one the unit gets the fetched record.
  // The unit itself may have gone during the wait.
  if (userData) *userData = *record;
  if (player) player->user = userData ? userData : record;
}

Routine LoginManager::CheckAvailablePlayers(Ref<Label> output, std::string gameType) {
  if (!lastCheckAvailablePlayers_ ||
      GameTime() - *lastCheckAvailablePlayers_ > kSecondsBetweenCounts) {
    // Set before the request, so calls made during it do not send a second one, and a failed
    // request also holds off the next. After a request at second 100, a call at 110 reuses the
    // count and one at 116 asks again.
    lastCheckAvailablePlayers_ = GameTime();
    // -1 means that no count is known: a call during the request leaves its label as it is.
    availablePlayers = -1;
    const Answer answer = co_await WebApi::Post("available_players", {{"game_type", gameType}});
    if (!answer) co_return;
    availablePlayers = ParseInt(answer.text).value_or(-1);
    if (availablePlayers < 0) WebApi::LogUnreadable(answer);
  }
  if (output && availablePlayers >= 0) {
    output->text = Fill("{0} {1}", Texts::Instance().availablePlayers, availablePlayers);
  }
}

}  // namespace tharn
