/*
 * Finds other players through the server and moves the lobby into the room it names. StartSearch
 * picks a routine by gameType: CompetitiveQueue asks once and opens or joins the named game, while
 * SearchGroup asks again and again until a group is complete. Both run under searchGroupCor_, and
 * hasSearch_ stays set until ReturnToIdle, which also lifts the block on playing. LobbyStats runs
 * ahead of each queue request and fills lobby_, from which the request takes its figures.
 */
#include "game/online/ladder_queue_manager.h"

#include <algorithm>
#include <utility>

#include "base/json.h"
#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/text/label.h"
#include "game/assets/main_text.h"
#include "game/assets/sound_manager.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/confirmation_popup.h"
#include "game/menu/on_click.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/network_controller.h"
#include "game/online/room_controller.h"
#include "game/online/rpc_manager.h"
#include "game/online/searching_box.h"
#include "game/online/web_api.h"
#include "game/stage/game_modes.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"
#include "rooms/client/view.h"

namespace tharn {
namespace {

// BlockPlay and UnblockPlay have to be given the same reason, or the block of a search would
// outlast it.
constexpr std::string_view kBlockReason = "searchingLadder";

// Seconds.
constexpr int kGroupPollInterval = 8;
constexpr int kMaxWaitTimeInQueue = 600;
constexpr float kMaxWaitTimeForJoinRoom = 20;
constexpr float kOpenGameTimeout = 15;
constexpr float kJoinGameTimeout = 6;
constexpr float kJoinAttemptTime = 5;
constexpr float kReconnectWait = 2;
// With kJoinAttemptTime this allows 4 x 5 = 20 seconds for reaching a group's room.
constexpr int kJoinAttempts = 4;

rooms::Client& Rooms() { return Use<rooms::Client>(); }
const std::shared_ptr<UserData>& Account() { return LoginManager::Instance()->user; }
std::string Region() { return Account() ? Account()->region : ""; }
Ref<SearchingBox> Box() { return FindInScene<SearchingBox>(Search::All); }
bool IsInBattle() { return World::Current().SceneName() == "game"; }

// The room is taken by value and copied into the condition, which is still being tested after this
// function has returned.
Wait ArrivalIn(std::string room, float timeout) {
  return WaitUntil([room] { return Rooms().InRoom() && Rooms().RoomName() == room; }, timeout);
}

void Tell(std::string_view message) { MainText::Show(message, 3); }

// Null, which has no keys, after a failure.
Json KeysOf(const Answer& answer) {
  return Json::Parse(answer ? Tools::GetJSONFromString(answer.text) : "").value_or(Json{});
}

}  // namespace

void LadderQueueManager::OnCreate() {
  GetWorld().sceneLoaded.Connect(Ref(this),
                                 [this](const std::string& scene) { OnSceneLoaded(scene); });
}

// A search may begin on the results screen and go on in the menu.
void LadderQueueManager::OnSceneLoaded(const std::string& scene) {
  if (!hasSearch_) return;
  // The battle scene ends the search. Another scene has a box of its own, or none, and has to be
  // told of the search again.
  if (scene == "game") {
    ReturnToIdle();
  } else {
    ShowSearch();
  }
}

void LadderQueueManager::SetTypeAndSearch(std::string game_type) {
  gameType = std::move(game_type);
  StartSearch();
}

void LadderQueueManager::StartSearch() {
  if (const auto popup = ConfirmationPopup::Instance()) popup->Close();
  // The arena takes single players: with two in the room no new search is started.
  if (gameType == "arena" && Rooms().PlayerCount() > 1) {
    return Tell("Can't queue Arena ladder as a group.. yet !");
  }
  searchGroupCor_.Stop();
  hasSearch_ = true;
  // True just for the repeated group search, and this is the flag that LadderChecks looks at.
  // hasSearch_ covers both kinds.
  isSearching = gameType != "competitive" && gameType != "survivor";
  ShowSearch();
  searchGroupCor_ = StartRoutine(isSearching ? SearchGroup() : CompetitiveQueue("search", {}, {}));
}

void LadderQueueManager::ShowSearch() const {
  BlockPlay(kBlockReason);
  if (const Ref<SearchingBox> box = Box()) {
    box->SetActive(true);
    box->description->text = Texts::Instance().searchingForPlayers;
  }
}

void LadderQueueManager::ReturnToIdle() {
  searchGroupCor_.Stop();
  hasSearch_ = isSearching = false;
  gameType.clear();
  if (const Ref<SearchingBox> box = Box()) box->SetActive(false);
  UnblockPlay(kBlockReason);
}

RoutineHandle LadderQueueManager::CancelSearch() {
  if (!hasSearch_) {
    Log::Debug("CancelSearch called but no searchGroupCor");
    return {};
  }
  // An answer that is still on its way must not start a game that the player has called off.
  searchGroupCor_.Stop();
  // The cancelling takes over the search's handle, so a new StartSearch stops it if the player
  // changes their mind at once.
  return searchGroupCor_ = StartRoutine(CancelSearchCor());
}

Routine LadderQueueManager::CancelSearchCor() {
  Log::Info("Canceling search");
  // The box and isSearching go at once, but hasSearch_ and the block on playing remain until the
  // request is over, whether it succeeded or not.
  isSearching = false;
  if (const Ref<SearchingBox> box = Box()) box->SetActive(false);
  co_await LobbyStats();
  co_await WebApi::Post("ladder_queue",
                        {{"action", "cancel"},
                         {"game_type", gameType},
                         {"region", Region()},
                         {"lobby_players", Rooms().PlayerCount()},
                         {"lobby_tharn", lobby_.tharn},
                         {"lobby_level", lobby_.level},
                         {"lobby_elo", LobbyElo()},
                         {"is_first", "0"}},
                        WebApi::kTimeout);
  ReturnToIdle();
}

Routine LadderQueueManager::LobbyStats() {
  if (Rooms().PlayerCount() <= 1) {
    // Alone in the room, the figures come from the account without a request. Without an account
    // the former ones stay.
    if (const auto& me = Account()) lobby_ = {me->pvp_elo, me->pve_elo, me->tharn, me->level, 1};
    co_return;
  }
  const std::optional<FriendList> members = WebApi::Read<FriendList>(
      co_await WebApi::Post("ladder_get_lobby_info", {{"game_type", gameType}}, WebApi::kTimeout));
  // After a failure lobby_ keeps its former figures, and the request that follows is sent with
  // those.
  if (!members) co_return;

  const int players = Count(members->list);
  const auto average = [&](int UserData::* figure) {
    int64_t sum = 0;
    for (const UserData& member : members->list) sum += member.*figure;
    // Whole division drops the remainder: 1200 and 1305 sum to 2505 and give 1252. The lower bound
    // of 1 keeps an empty list from dividing by zero; its averages are 0.
    return static_cast<int>(sum / std::max(players, 1));
  };
  lobby_ = {average(&UserData::pvp_elo), average(&UserData::pve_elo), average(&UserData::tharn),
            average(&UserData::level), players};
  // A difference is just logged. CompetitiveQueue and AskForGroup go on to send the server's count
  // as lobby_players.
  if (players != Rooms().PlayerCount()) {
    Log::Error("The server counts {} players in a lobby of {}", players, Rooms().PlayerCount());
  }
}

int LadderQueueManager::LobbyElo() const {
  return gameType == "arena" ? lobby_.pvpElo : lobby_.pveElo;
}

bool LadderQueueManager::RefuseOutdatedClient() const {
  // A value of -1 means a version mismatch; with any other the search goes on.
  if (LoginManager::Instance()->versionConfirmed != -1) return false;
  if (const Ref<MainText> popup = FindInScene<MainText>()) popup->VersionMismatch();
  return true;
}

void LadderQueueManager::GoToRoom(const std::string& room) const {
  // From here the lobby is on the move, so cancelling is no longer offered.
  if (const Ref<SearchingBox> box = Box()) box->cancelButton->Disable();
  // Addressed to everyone in the room, the caller included, so that a lobby moves as a whole. The
  // callers then wait for their own arrival.
  RpcManager::Instance()->view->Call<&RpcManager::GoToRoom>(rooms::Target::AllViaServer, room,
                                                            IsInBattle());
}

// Competitive and co-op games: the server names a room at once, and others may join it later.

void LadderQueueManager::LeaveCompetitiveQueue(std::string roomId, std::string targetPlayerId) {
  // The handle isn't kept, so neither a new search nor ReturnToIdle stops this request.
  StartRoutine(CompetitiveQueue("cancel", std::move(roomId), std::move(targetPlayerId)));
}

Routine LadderQueueManager::CompetitiveQueue(std::string action, std::string roomId,
                                             std::string targetPlayerId) {
  if (RefuseOutdatedClient()) co_return;
  co_await LobbyStats();
  const bool isSearch = action != "cancel";
  // A group of two or more has the name of its present room saved by all members before it moves.
  // With isLadder already set this is skipped, so a ladder room's name doesn't take its place.
  if (isSearch && Count(Tools::NonSpecPlayers()) > 1 && !RoomController::Instance()->isLadder) {
    RpcManager::Instance()->view->Call<&RpcManager::SaveRoom>(rooms::Target::All,
                                                              Rooms().RoomName());
  }

  const Json keys = KeysOf(co_await WebApi::Post("competitive_queue",
                                                 {{"game_type", gameType},
                                                  {"action", action},
                                                  {"region", Region()},
                                                  {"roomId", roomId},
                                                  {"targetPlayerId", targetPlayerId},
                                                  {"lobby_tharn", lobby_.tharn},
                                                  {"lobby_players", lobby_.players},
                                                  {"lobby_level", lobby_.level},
                                                  {"lobby_elo", LobbyElo()},
                                                  {"forbidden_rooms", Join(forbiddenRooms, ",")}}));
  const std::string room = keys["room_number"].Text();
  // A cancel has no use for the answer and ends here.
  if (!isSearch || room.empty()) co_return;

  // Both lists are filled before the move: LadderChecks reports the first with its poll, and later
  // searches send the second, so this room is not asked for again.
  refusedGameIds.push_back(room);
  forbiddenRooms.push_back(room);
  GoToRoom(room);
  // Read before the move takes effect, so IsMaster speaks of the lobby that is being left. A guest
  // takes the joining path even when the game is new.
  const bool opensGame = keys["new_game"].Int() == 1 && Rooms().IsMaster();
  co_await (opensGame ? OpenGame(room) : JoinRunningGame(room));
  ReturnToIdle();
}

Routine LadderQueueManager::OpenGame(std::string room) {
  if (co_await ArrivalIn(room, kOpenGameTimeout)) {
    co_return GameModes::Instance()->StartGame(gameType);
  }
  Log::Warning("Failed to join room {}", room);
  // The room is withdrawn from the queue with the player's own id as the target. A cancel returns
  // before the part that opens games, so this call can't lead back here.
  co_await CompetitiveQueue("cancel", room, Account() ? ToText(Account()->id) : "");
}

Routine LadderQueueManager::JoinRunningGame(std::string room) {
  Log::Info("Joining competitive room.. should be started already");
  // Nothing is sent during this wait. If the battle scene hasn't loaded after 6 seconds, the room
  // is left.
  co_await RealSeconds(kJoinGameTimeout);
  if (IsInBattle()) co_return;
  Log::Warning("No game has begun in room {}", room);
  Rooms().Leave();
  Tell("Problem joining room, please try again");
}

// The arena: the server is asked until it has a whole group.

Routine LadderQueueManager::SearchGroup() {
  bool askedToReconnect = false;
  for (int queueTime = 0;;) {
    if (Account() && Rooms().InRoom()) {
      askedToReconnect = false;
      // True means that the search is settled, by a group or by giving up, and the loop must not
      // ask again.
      if (co_await AskForGroup(queueTime)) co_return;
      co_await GameSeconds(kGroupPollInterval);
      queueTime += kGroupPollInterval;
      continue;
    }
    if (Account() && !Rooms().IsConnected()) {
      // Starts one connection for each loss; without the flag every pass, 2 seconds apart, would
      // start another. Being back in a room sets it up for the next loss.
      if (!std::exchange(askedToReconnect, true)) {
        const Ref<NetworkController> network = NetworkController::Instance();
        network->StartRoutine(network->Connect(false));
      }
      co_await GameSeconds(kReconnectWait);
      continue;
    }
    if (Account()) Log::Debug("Not in room yet, waiting..");
    co_await GameSeconds(1);
  }
}

Task<bool> LadderQueueManager::AskForGroup(int queueTime) {
  if (RefuseOutdatedClient()) co_return false;
  co_await LobbyStats();
  const Json keys = KeysOf(co_await WebApi::Post("ladder_queue",
                                                 {{"game_type", gameType},
                                                  {"action", "search"},
                                                  {"region", Region()},
                                                  {"lobby_tharn", lobby_.tharn},
                                                  {"lobby_players", lobby_.players},
                                                  {"lobby_level", lobby_.level},
                                                  {"lobby_elo", LobbyElo()},
                                                  {"is_first", queueTime == 0 ? "1" : "0"},
                                                  {"forbidden_rooms", Join(forbiddenRooms, ",")}}));
  // Noted here so that the poll of LadderChecks doesn't invite the player into the group this
  // search belongs to.
  if (const Json* group = keys.Find("group_id"); group && !Contains(refusedGameIds, group->Text())) {
    refusedGameIds.push_back(group->Text());
  }
  if (const Json* room = keys.Find("room_number")) {
    co_await JoinGroup(room->Text(), keys["num_players"].Int());
    co_return true;
  }

  const Json* found = keys.Find("found_players");
  // queueTime counts just the pauses between requests, in steps of 8, so 600 is first exceeded at
  // 608, on the 77th request. Time spent reconnecting is left out.
  if (found && queueTime > kMaxWaitTimeInQueue) {
    Log::Info("Max wait time reached, cancel search");
    co_await CancelSearchCor();
    Rooms().Leave();
    co_return true;
  }
  if (const Ref<SearchingBox> box = Box(); box && found) {
    const Texts& texts = Texts::Instance();
    // Written anew each time, so the hint added below goes away again when the count falls under
    // 2.
    box->description->text = texts.searchingForPlayers;
    if (found->Int() >= 2) box->description->text += "       " + texts.willStartSoon;
  }
  co_return false;
}

Routine LadderQueueManager::JoinGroup(std::string room, int groupSize) {
  // Keeps a later search, including the one that StartOver begins, from being given the same room.
  forbiddenRooms.push_back(room);
  SoundManager::Instance().ui->PlayLootSound();
  bool arrived = false;
  for (int attempt = 0; attempt < kJoinAttempts && !arrived; ++attempt) {
    // Repeated on each attempt, so members who missed the earlier call are told again.
    GoToRoom(room);
    arrived = co_await ArrivalIn(room, kJoinAttemptTime);
  }
  if (!arrived) {
    Log::Warning("Failed to join room {}", room);
    co_return co_await StartOver();
  }

  Log::Info("Joined starting room, waiting for other players ({} total)", groupSize);
  co_await WaitUntil([groupSize] { return Rooms().PlayerCount() >= groupSize; },
                     kMaxWaitTimeForJoinRoom);
  const int missing = groupSize - Rooms().PlayerCount();
  // A player left alone starts over; two or more play on. Of 4 expected, 1 present means 3 missing
  // and a new search, while 3 present means 1 missing, a message and a start.
  if (missing > 0 && Rooms().PlayerCount() < 2) {
    Tell(Fill("{0} found player(s) missing ! Restart search for all", missing));
    co_return co_await StartOver();
  }
  if (missing > 0) {
    Tell(Fill("Missing {0} players, but we launch anyway.. not sure it's going to work in the game",
              missing));
  }
  if (Rooms().IsMaster()) {
    GameModes::Instance()->StartGame(gameType);
  } else {
    Log::Info("Waiting for host to start game");
  }
  // The battle's loading ends the search. Should it never come, the player is let go.
  co_await RealSeconds(kMaxWaitTimeForJoinRoom);
  ReturnToIdle();
}

Routine LadderQueueManager::StartOver() {
  // Copied first, because CancelSearchCor ends in ReturnToIdle, which clears gameType.
  std::string type = gameType;
  co_await CancelSearchCor();
  Rooms().Leave();
  // Until the room is left, the others in it would count as a group.
  CallLater("StartOver", 1, [this, type = std::move(type)] { SetTypeAndSearch(type); });
}

}  // namespace tharn
