// Who is online, in which room, and playing what. Rooms do not outlive the process, so none of this
// is stored.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/clock.h"

namespace tharn::server {

class Presence {
 public:
  struct Whereabouts {
    int room = 0;
    int gameId = 0;  // the game that friends may watch, 0 for none
    std::string region;
    Seconds lastSeen = 0;
  };

  // A client in a battle sends no requests, so the room service is asked before one counts as gone.
  explicit Presence(std::function<bool(int accountId)> holdsRoomConnection);

  // A player is online from entering a room until logging out or falling silent.
  void Enter(int accountId, int room, std::string region, Seconds now);
  void Leave(int accountId) { players_.erase(accountId); }
  void Seen(int accountId, Seconds now);
  void SetGame(int accountId, int gameId);

  // Null for an account that is offline.
  const Whereabouts* Find(int accountId, Seconds now) const;
  int RoomOf(int accountId, Seconds now) const;
  // The account first, then whoever shares its room.
  std::vector<int> Lobby(int accountId, Seconds now) const;
  // How many others are online and not in a game.
  int IdleBesides(int accountId, Seconds now) const;
  // Everyone it knows of, offline ones too.
  size_t Size() const { return players_.size(); }

 private:
  bool SeenWithin(Seconds span, int accountId, Seconds now) const;

  std::function<bool(int)> holdsRoomConnection_;
  std::map<int, Whereabouts> players_;
};

}  // namespace tharn::server
