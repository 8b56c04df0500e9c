// One room inside the service: its seats, its master, and who may tell whom what. It knows nothing
// of the game.
#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "rooms/protocol/codec.h"
#include "rooms/protocol/messages.h"
#include "rooms/protocol/wire.h"
#include "rooms/service/history.h"

namespace tharn::rooms {

// A player as the room's courier knows them. The courier keeps it in one place for as long as the
// player is seated, so that a room reaches its players without looking them up.
struct Addressee {
  PeerId id = 0;
};

// How a room reaches its players.
class Courier {
 public:
  virtual void Deliver(Addressee& to, ByteSpan notice, Delivery delivery) = 0;
  // Where a room encodes a notice, once for all its receivers. One buffer serves all rooms, so
  // what it holds lasts only until the next notice.
  virtual Bytes& Encoding() = 0;

 protected:
  ~Courier() = default;
};

class RelayRoom {
 public:
  // Every entry takes a new actor number, and those are never reused. A user may come in this many
  // times at once and then once more every kSecondsPerEntry, so that nobody can use the numbers up
  // by coming and going, while somebody who drops in now and then is never turned away.
  static constexpr double kEntriesAtOnce = 8;
  static constexpr double kSecondsPerEntry = 60;

  RelayRoom(Courier& courier, std::string name, const RoomOptions& options);

  const std::string& Name() const { return name_; }
  bool IsEmpty() const { return seats_.empty(); }
  // Whether this user may take a seat now.
  bool IsFullFor(const std::string& userId, double now) const;
  const History& Remembered() const { return history_; }
  // The connection of the player who has been here longest. Not when empty.
  PeerId MasterPeer() const { return seats_.front().Peer(); }
  // The connection that holds this user's seat, or 0.
  PeerId PeerOf(const std::string& userId) const;
  // Whether this user has been here longest, and so speaks for the room.
  bool IsMaster(const std::string& userId) const {
    return !seats_.empty() && seats_.front().player.userId == userId;
  }

  void Admit(Addressee& player, const std::string& userId, const Profile& profile, double now);
  // The newer connection gets the seat with its actor number and its objects.
  void HandOver(PeerId older, Addressee& newer, const Profile& profile);
  void Remove(PeerId peer);

  // What a player may not do is ignored: an honest client asks for such things in a race, or at a
  // change of master.
  void Handle(PeerId from, const Profile& profile);
  void Handle(PeerId from, const ChangeRoomProperties& request);
  void Handle(PeerId from, const CreateObject& creation);
  void Handle(PeerId from, const DestroyObject& request);
  void Handle(PeerId from, RemoteCall call);
  void Handle(PeerId from, const ClearBufferedCalls&);
  void Handle(PeerId from, const MoveToScene& request);
  void Handle(PeerId from, const NoteScene& note);
  void Handle(PeerId from, States states);

 private:
  struct Seat {
    PeerId Peer() const { return addressee->id; }

    Addressee* addressee = nullptr;
    RoomPlayer player;
    int lastViewSerial = 0;
  };
  // The entries that a user has used up, in seconds' worth, as of `at`.
  struct Entries {
    double debt = 0;
    double at = 0;
  };

  static double DebtOf(const Entries& entries, double now) {
    return std::max(0.0, entries.debt - (now - entries.at));
  }

  Seat& SeatOf(PeerId peer);
  // The player who has been here longest.
  Actor Master() const { return seats_.front().player.actor; }
  bool IsMaster(PeerId peer) const { return MasterPeer() == peer; }
  bool Owns(Actor actor, ViewId view) const;
  // Whether what that owner has is the actor's: its own, or the room's while the actor is master.
  bool Holds(Actor actor, Actor owner) const;
  void BringUpToDate(const Seat& seat);
  ByteSpan Encode(const Notice& notice) { return EncodeNoticeInto(notice, courier_.Encoding()); }
  void TellAllBut(PeerId excepted, ByteSpan notice, Delivery delivery = Delivery::Reliable);

  // What most messages touch comes first.
  Courier& courier_;
  std::vector<Seat> seats_;
  History history_;
  std::string name_;
  size_t capacity_;
  Properties properties_;
  std::string scene_;
  Actor lastActor_ = 0;
  std::unordered_map<std::string, Entries> entries_;  // By user.
  size_t forgetAt_ = 0;
};

}  // namespace tharn::rooms
