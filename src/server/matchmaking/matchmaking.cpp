/*
 * Holds every open game and gathering group in one vector of matches, which both kinds of search
 * share. Each search first expires old members and empty matches, then looks for a match with
 * enough seats. Joining, through Seat, also takes the lobby out of any earlier match and opens a
 * new one when none fits. A closed match admits nobody else but stays in the vector while it has
 * members, so that they can still be told their room.
 */
#include "server/matchmaking/matchmaking.h"

#include <algorithm>

#include "base/lists.h"
#include "base/random.h"
#include "game/data/cst.h"
#include "server/social/presence.h"

namespace tharn::server {
namespace {

// Above the numbers that clients draw for their own rooms.
constexpr int kFirstRoom = 1'000'000'000;
constexpr int kLastRoom = 2'000'000'000;

// A member keeps the place this long after asking, and after that for as long as they are in the
// room.
constexpr Seconds kGrace = 25;
// Two players are a group; it sets off once nobody else has come for this long.
constexpr Seconds kWaitForMore = 15;
// Nobody likes to wait for ever: one who stays alone this long fights the bots.
constexpr Seconds kWaitAlone = 60;
constexpr int kArenaSeats = 4;

struct Rules {
  int seats;
  std::optional<Seconds> openFor;  // in case nobody tells us that the game has begun
};

Rules RulesOf(const std::string& gameType) {
  if (gameType == "competitive") return {Cst::MAX_PLAYERS_COMPETITIVE, 40};
  if (gameType == "survivor") return {Cst::MAX_PLAYERS_SURVIVOR, 10 * kMinute};
  return {kArenaSeats, std::nullopt};
}

}  // namespace

bool Matchmaking::Match::Has(int accountId) const {
  return std::ranges::count(members, accountId, &Member::accountId);
}

void Matchmaking::Expire(Seconds now) {
  for (Match& match : matches_) {
    std::erase_if(match.members, [&](const Member& member) {
      // Within the grace the seat holds wherever the player is, which leaves time to load into the
      // room; later only presence in that very room keeps it.
      return now - member.askedAt > kGrace && presence_.RoomOf(member.accountId, now) != match.room;
    });
    const auto openFor = RulesOf(match.gameType).openFor;
    if (openFor && now - match.openedAt > *openFor) match.isClosed = true;
  }
  // Comes last, since the loop above may just have emptied a match. From here on every match has
  // at least one member.
  std::erase_if(matches_, [](const Match& match) { return match.members.empty(); });
}

// The result points into matches_, so it is good only until a match is added or erased. A match
// that already holds the caller is passed over, so this finds only other ones.
Matchmaking::Match* Matchmaking::FindSeats(const Search& search) {
  const auto found = std::ranges::find_if(matches_, [&](const Match& match) {
    return !match.isClosed && match.gameType == search.gameType && match.region == search.region &&
           !match.Has(search.lobby.front()) && !Contains(search.forbiddenRooms, match.room) &&
           std::ssize(match.members) + std::ssize(search.lobby) <= RulesOf(match.gameType).seats;
  });
  return found == matches_.end() ? nullptr : &*found;
}

Matchmaking::Match& Matchmaking::Open(const Search& search, Seconds now) {
  int room = 0;
  do {
    room = random_.Int(kFirstRoom, kLastRoom);
  } while (std::ranges::count(matches_, room, &Match::room) > 0);
  return matches_.emplace_back(Match{room, search.gameType, search.region, now});
}

// Withdrawing comes first, so that nobody sits in two matches and a match that only held this
// lobby is emptied and then dropped by Expire. Both must precede FindSeats, because erasing moves
// the matches that its pointer refers to.
Matchmaking::Match& Matchmaking::Seat(const Search& search, Seconds now) {
  for (const int accountId : search.lobby) Withdraw(accountId);
  Expire(now);
  Match* found = FindSeats(search);
  Match& match = found ? *found : Open(search, now);
  for (const int accountId : search.lobby) match.members.push_back({accountId, now});
  match.lastJoinAt = now;
  return match;
}

Matchmaking::Seating Matchmaking::JoinOpenGame(const Search& search, Seconds now) {
  const Match& match = Seat(search, now);
  // Expire has dropped the empty matches, so a match that was joined holds somebody else as well;
  // equal sizes therefore mean that it was just opened.
  return {match.room, match.members.size() == search.lobby.size()};
}

Matchmaking::GroupState Matchmaking::WaitInGroup(const Search& search, Seconds now) {
  Expire(now);
  const int caller = search.lobby.front();
  const auto current = std::ranges::find_if(matches_, [&](const Match& match) {
    return match.Has(caller) && match.gameType == search.gameType &&
           match.region == search.region && !Contains(search.forbiddenRooms, match.room);
  });
  // Two who each wait alone, because a third has left, say, belong together.
  const bool stays = current != matches_.end() &&
                     (current->members.size() > 1 || current->isClosed || !FindSeats(search));
  // Seat may erase the caller's old group, so `current` must not be used after this line.
  Match& group = stays ? *current : Seat(search, now);
  std::ranges::find(group.members, caller, &Member::accountId)->askedAt = now;

  const int players = std::ssize(group.members);
  const Seconds waited = now - group.lastJoinAt;
  // A full group is ready at once. Two players are ready 15 seconds after the last one joined, and
  // each newcomer starts that wait again; a single player is ready after 60.
  const bool isReady = players >= RulesOf(group.gameType).seats ||
                       waited >= (players > 1 ? kWaitForMore : kWaitAlone);
  // Once closed, the group keeps its members in the branch above, so the others get the same room
  // when they next ask.
  if (isReady) group.isClosed = true;
  return {group.room, players, group.isClosed};
}

std::optional<int> Matchmaking::FindWaiting(const Search& search, Seconds now) {
  Expire(now);
  const Match* match = FindSeats(search);
  return match ? std::optional(match->room) : std::nullopt;
}

// May leave a match without members; the next Expire removes it.
void Matchmaking::Withdraw(int accountId) {
  for (Match& match : matches_)
    std::erase_if(match.members, [&](const Member& m) { return m.accountId == accountId; });
}

bool Matchmaking::IsSeated(int accountId) const {
  return std::ranges::any_of(matches_, [&](const Match& match) { return match.Has(accountId); });
}

std::optional<int> Matchmaking::SharedRoom(int accountId, int otherId) const {
  const auto found = std::ranges::find_if(
      matches_, [&](const Match& match) { return match.Has(accountId) && match.Has(otherId); });
  return found == matches_.end() ? std::nullopt : std::optional(found->room);
}

void Matchmaking::Close(int room, int byAccountId) {
  for (Match& match : matches_) {
    if (match.room == room && match.Has(byAccountId)) match.isClosed = true;
  }
}

}  // namespace tharn::server
