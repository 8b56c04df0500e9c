/*
 * Keeps one map entry per account and judges from its last sign of life, or an open room
 * connection, whether the player is online. Entering a room creates the entry; later sightings and
 * game changes only update one that exists. Room and lobby lookups go through `Find`, which treats
 * silent players as offline though their entries remain.
 */
#include "server/social/presence.h"

#include <algorithm>

namespace tharn::server {
namespace {

constexpr Seconds kOfflineAfter = 75;  // a client in the menu polls every 30 seconds at the slowest
constexpr Seconds kForgottenAfter = kHour;

}  // namespace

Presence::Presence(std::function<bool(int)> holdsRoomConnection)
    : holdsRoomConnection_(std::move(holdsRoomConnection)) {}

bool Presence::SeenWithin(Seconds span, int accountId, Seconds now) const {
  const auto found = players_.find(accountId);
  return found != players_.end() &&
         (now - found->second.lastSeen <= span || holdsRoomConnection_(accountId));
}

void Presence::Enter(int accountId, int room, std::string region, Seconds now) {
  // Players who fall silent without logging out are dropped only here, after an hour.
  std::erase_if(players_,
                [&](const auto& entry) { return !SeenWithin(kForgottenAfter, entry.first, now); });
  // Entering the same room again while online keeps the current game, while moving to a different
  // room resets it to 0.
  const int gameId = RoomOf(accountId, now) == room ? players_[accountId].gameId : 0;
  players_[accountId] = {room, gameId, std::move(region), now};
}

void Presence::Seen(int accountId, Seconds now) {
  if (const auto found = players_.find(accountId); found != players_.end())
    found->second.lastSeen = now;
}

void Presence::SetGame(int accountId, int gameId) {
  if (const auto found = players_.find(accountId); found != players_.end())
    found->second.gameId = gameId;
}

const Presence::Whereabouts* Presence::Find(int accountId, Seconds now) const {
  // The pointer leads into the map, so it holds only until that entry is erased, which `Enter` can
  // do as well as `Leave`.
  return SeenWithin(kOfflineAfter, accountId, now) ? &players_.at(accountId) : nullptr;
}

int Presence::RoomOf(int accountId, Seconds now) const {
  const Whereabouts* player = Find(accountId, now);
  return player ? player->room : 0;
}

std::vector<int> Presence::Lobby(int accountId, Seconds now) const {
  std::vector<int> lobby = {accountId};
  const int room = RoomOf(accountId, now);
  for (const auto& [id, player] : players_) {
    if (id != accountId && player.room == room && Find(id, now)) lobby.push_back(id);
  }
  return lobby;
}

int Presence::IdleBesides(int accountId, Seconds now) const {
  return std::ranges::count_if(players_, [&](const auto& entry) {
    return entry.first != accountId && entry.second.gameId == 0 && Find(entry.first, now);
  });
}

}  // namespace tharn::server
