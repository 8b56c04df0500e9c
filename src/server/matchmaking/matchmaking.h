// Brings strangers together, in two ways. An open game (competitive, co-op survivor) starts at once
// and takes in whoever searches until it is closed. A group (arena) gathers first and then sends
// everybody to one room. Both are known by the number of their room, and live only in memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/clock.h"

namespace tharn {
class Random;
}

namespace tharn::server {

class Presence;

class Matchmaking {
 public:
  struct Search {
    std::string gameType;
    std::string region;
    std::vector<int> lobby;  // accounts that stay together, the caller first
    std::vector<int> forbiddenRooms;
  };
  struct Seating {
    int room = 0;
    bool isNewGame = false;
  };
  struct GroupState {
    int room = 0;
    int players = 0;
    bool isComplete = false;
  };

  Matchmaking(const Presence& presence, Random& random) : presence_(presence), random_(random) {}

  Seating JoinOpenGame(const Search& search, Seconds now);
  // Asked again every few seconds by each member; one who stops asking loses the place.
  GroupState WaitInGroup(const Search& search, Seconds now);
  // The room of a game or group that the search could join.
  std::optional<int> FindWaiting(const Search& search, Seconds now);

  // Takes the account out of whatever it is in.
  void Withdraw(int accountId);
  // The room of the game or group that both accounts are in.
  std::optional<int> SharedRoom(int accountId, int otherId) const;
  bool IsSeated(int accountId) const;
  // Admits nobody else to the room, provided that the account is one of its players.
  void Close(int room, int byAccountId);
  // Open games and gathering groups.
  size_t Size() const { return matches_.size(); }

 private:
  struct Member {
    int accountId = 0;
    Seconds askedAt = 0;
  };
  struct Match {
    bool Has(int accountId) const;

    int room = 0;
    std::string gameType;
    std::string region;
    Seconds openedAt = 0;
    Seconds lastJoinAt = 0;
    bool isClosed = false;
    std::vector<Member> members{};
  };

  void Expire(Seconds now);
  Match* FindSeats(const Search& search);
  Match& Open(const Search& search, Seconds now);
  Match& Seat(const Search& search, Seconds now);

  const Presence& presence_;
  Random& random_;
  std::vector<Match> matches_;
};

}  // namespace tharn::server
