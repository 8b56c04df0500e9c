// The client reads the queues' answers as one flat object of texts, so they are written by hand.
#include "server/matchmaking/queue_endpoints.h"

#include <fmt/format.h>

#include "base/record.h"
#include "server/accounts/records.h"
#include "server/accounts/unlocks.h"
#include "server/api/call.h"
#include "server/games/game.h"

namespace tharn::server {
namespace {

constexpr std::size_t kMaxRefusedRooms = 10'000;

struct Invitation {
  const char* gameType;
  const char* mode;
  const char* refusalField;
  std::size_t largestLobby;
};
constexpr Invitation kInvitations[] = {
    {"competitive", "Competitive", "refuse_pve", 2},
    {"arena", "Arena", "refuse_pvp", 1},
};

// Those who share the caller's room, as the room service has it. Anybody can say that they are in
// any room, and must not take its players out of their queue or into a game of their own.
std::vector<int> Lobby(Call& call, int room) {
  if (!IsSeated(call, call.account.id, room)) return {call.account.id};
  std::vector<int> lobby = call.services.presence.Lobby(call.account.id, call.now);
  std::erase_if(lobby, [&](int accountId) {
    return accountId != call.account.id && !IsSeated(call, accountId, room);
  });
  return lobby;
}

// The region is the one on record. The form's is that of the client's last refresh, which may be
// older than its connection.
Matchmaking::Search SearchFor(Call& call, std::string gameType, std::string_view refusedField) {
  const Presence::Whereabouts* where = call.services.presence.Find(call.account.id, call.now);
  return {std::move(gameType), where ? where->region : call.form.TextOrEmpty("region"),
          Lobby(call, where ? where->room : 0), call.form.Ints(refusedField, kMaxRefusedRooms)};
}

// Those who stay in a game report the one who left it, each of them, so the seat may be given up
// already. Only the room service can tell that the other has left: anybody matched into a game
// could otherwise free the seats of the others one by one. The caller must still sit in the room,
// since a region that it merely claimed would seat nobody there.
bool HasLeftCallersGame(Call& call, int accountId) {
  const auto room = call.services.matchmaking.SharedRoom(call.account.id, accountId);
  return room && IsSeated(call, call.account.id, *room) && !IsSeated(call, accountId, *room);
}

bool IsCancel(const Call& call) {
  return call.form.OneOf("action", {"search", "cancel"}) == "cancel";
}

std::string Cancel(Call& call, int accountId) {
  call.services.matchmaking.Withdraw(accountId);
  return "Search canceled.";
}

}  // namespace

std::string CountAvailablePlayers(Call& call) {
  return std::to_string(call.services.presence.IdleBesides(call.account.id, call.now));
}

std::string DescribeLobby(Call& call) {
  FriendList lobby;
  for (const int accountId :
       Lobby(call, call.services.presence.RoomOf(call.account.id, call.now))) {
    lobby.list.push_back(SummaryRecord(call, LoadAccount(call.db, accountId).selected_chara_id));
  }
  return ToJson(lobby);
}

std::string QueueForOpenGame(Call& call) {
  Matchmaking& matchmaking = call.services.matchmaking;
  if (IsCancel(call)) {
    const int leaver =
        LoadCharacter(call.db, call.form.IntOr("targetPlayerId", call.character.id)).main_id;
    Require(leaver == call.account.id || !matchmaking.IsSeated(leaver) ||
                HasLeftCallersGame(call, leaver),
            Status::Forbidden, "That player has not left your game.");
    return Cancel(call, leaver);
  }
  const auto search =
      SearchFor(call, call.form.OneOf("game_type", {"competitive", "survivor"}), "forbidden_rooms");
  const auto [room, isNewGame] = matchmaking.JoinOpenGame(search, call.now);
  return fmt::format(R"({{"room_number":"{}","new_game":"{:d}"}})", room, isNewGame);
}

std::string QueueForGroup(Call& call) {
  if (IsCancel(call)) return Cancel(call, call.account.id);

  auto search = SearchFor(call, call.form.OneOf("game_type", {"arena"}), "forbidden_rooms");
  search.lobby.resize(1);  // everybody fights alone in the arena, and asks for themselves
  if (call.form.Flag("is_first")) call.services.matchmaking.Withdraw(call.account.id);
  const auto [room, players, isComplete] = call.services.matchmaking.WaitInGroup(search, call.now);
  return isComplete ? fmt::format(R"({{"room_number":"{}","num_players":"{}"}})", room, players)
                    : fmt::format(R"({{"found_players":"{}","group_id":"{}"}})", players, room);
}

std::string OfferWaitingGroup(Call& call) {
  if (call.character.IsDead()) return "";
  for (const Invitation& invitation : kInvitations) {
    if (call.form.Flag(invitation.refusalField) || !HasUnlocked(call.character, invitation.mode))
      continue;
    const auto search = SearchFor(call, invitation.gameType, "game_ids_refused");
    if (search.lobby.size() > invitation.largestLobby) continue;
    if (const auto room = call.services.matchmaking.FindWaiting(search, call.now)) {
      return fmt::format("{},{}", invitation.gameType, *room);
    }
  }
  return "";
}

std::string CloseOpenGame(Call& call) {
  call.services.matchmaking.Close(call.form.Int("room_number"), call.account.id);
  return "Queue stopped.";
}

}  // namespace tharn::server
