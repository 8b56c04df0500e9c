/*
 * Seats players in order of arrival, checks each request against the sender's seat and the
 * history, and passes on what is allowed. The front seat is the master; when it goes, the next one
 * takes over, and with it the rights over the room's objects. Admit does not look for space
 * itself, so IsFullFor has to be asked first, and the handlers take only peers that hold a seat.
 * Encode writes to the courier's shared buffer, so each notice is used up before the next is
 * encoded.
 */
#include "rooms/service/relay_room.h"

#include <algorithm>

namespace tharn::rooms {
namespace {

constexpr PeerId kNobody = 0;

}  // namespace

RelayRoom::RelayRoom(Courier& courier, std::string name, const RoomOptions& options)
    : courier_(courier),
      name_(std::move(name)),
      capacity_(static_cast<size_t>(std::clamp(options.seats, 1, kMaxSeats))),
      properties_(options.properties) {}

// kMaxActor is what a client numbers its objects with outside a room, so it is never given out.
bool RelayRoom::IsFullFor(const std::string& userId, double now) const {
  // Admit raises lastActor_ before using it, so the highest number it can give is kMaxActor - 1.
  if (seats_.size() >= capacity_ || lastActor_ >= kMaxActor - 1) return true;
  const auto entries = entries_.find(userId);
  // The limit is 8 * 60 = 480 seconds of debt. Seven entries at one moment make 420, and an eighth
  // just reaches 480 and is let in; a ninth would make 540 and has to wait 60 seconds.
  return entries != entries_.end() &&
         DebtOf(entries->second, now) + kSecondsPerEntry > kEntriesAtOnce * kSecondsPerEntry;
}

PeerId RelayRoom::PeerOf(const std::string& userId) const {
  const auto seat =
      std::ranges::find_if(seats_, [&](const Seat& each) { return each.player.userId == userId; });
  return seat == seats_.end() ? kNobody : seat->Peer();
}

void RelayRoom::Admit(Addressee& player, const std::string& userId, const Profile& profile,
                      double now) {
  // Those whose allowance is whole again are forgotten, whenever the list has doubled.
  if (entries_.size() >= forgetAt_) {
    std::erase_if(entries_, [now](const auto& entry) { return DebtOf(entry.second, now) == 0; });
    forgetAt_ = 2 * std::max(entries_.size(), capacity_);
  }
  Entries& entries = entries_[userId];
  // The old debt is worked down to now before the new entry is added: 120 as of 50 seconds ago
  // becomes 70, then 130.
  entries = {DebtOf(entries, now) + kSecondsPerEntry, now};
  seats_.push_back({.addressee = &player,
                    .player = {++lastActor_, userId, profile.nickname, profile.properties}});
  TellAllBut(player.id, Encode(PlayerEntered{seats_.back().player}));
  BringUpToDate(seats_.back());
}

void RelayRoom::HandOver(PeerId older, Addressee& newer, const Profile& profile) {
  // From here on only the newer id finds the seat, which both calls below rely on. The seat keeps
  // its place in the order, so a master stays master.
  SeatOf(older).addressee = &newer;
  Handle(newer.id, profile);
  BringUpToDate(SeatOf(newer.id));
}

void RelayRoom::Remove(PeerId peer) {
  const Actor leaver = SeatOf(peer).player.actor;
  std::erase_if(seats_, [peer](const Seat& seat) { return seat.Peer() == peer; });
  // Master() below reads the front seat, which an empty room does not have.
  if (IsEmpty()) return;
  history_.GiveToRoom(leaver);
  TellAllBut(kNobody, Encode(PlayerLeft{leaver, Master()}));
}

void RelayRoom::Handle(PeerId from, const Profile& profile) {
  RoomPlayer& player = SeatOf(from).player;
  player.nickname = profile.nickname;
  player.properties = profile.properties;
  TellAllBut(from, Encode(PlayerChanged{player}));
}

void RelayRoom::Handle(PeerId from, const ChangeRoomProperties& request) {
  // Merged in a copy, so that a change beyond the limits leaves the room's properties as they
  // were.
  Properties merged = properties_;
  merged.Merge(request.changes);
  if (!IsMaster(from) || !WithinLimits(merged)) return;
  properties_ = std::move(merged);
  TellAllBut(from, Encode(request));
}

void RelayRoom::Handle(PeerId from, const CreateObject& creation) {
  Seat& seat = SeatOf(from);
  if (CreatorOf(creation.view) != seat.player.actor || (creation.ofRoom && !IsMaster(from))) return;
  const ByteSpan notice = Encode(creation);
  // An object that the history refuses is not announced either, so nobody is shown one that a
  // later joiner would miss.
  if (!history_.AddObject(creation, notice)) return;
  seat.lastViewSerial = std::max(seat.lastViewSerial, SerialOf(creation.view));
  TellAllBut(from, notice);
}

void RelayRoom::Handle(PeerId from, const DestroyObject& request) {
  if (IsSceneViewId(request.view) || !Owns(SeatOf(from).player.actor, request.view)) return;
  history_.RemoveObject(request.view);
  TellAllBut(from, Encode(request));
}

void RelayRoom::Handle(PeerId from, RemoteCall call) {
  const std::optional<Actor> owner = history_.OwnerOf(call.view);
  if (!owner) return;
  const Actor actor = SeatOf(from).player.actor;
  // The sender is filled in from the seat, so a client cannot call in another's name.
  const Sender sender{actor, IsMaster(from), Holds(actor, *owner)};
  const Notice stamped = Called{sender, std::move(call)};
  const RemoteCall& sent = std::get<Called>(stamped).call;
  const ByteSpan notice = Encode(stamped);
  if (IsBuffered(sent.target)) history_.AddCall(sent, notice);
  TellAllBut(IsViaServer(sent.target) ? kNobody : from, notice);
}

void RelayRoom::Handle(PeerId from, const ClearBufferedCalls&) {
  if (IsMaster(from)) history_.RemoveAllCalls();
}

void RelayRoom::Handle(PeerId from, const MoveToScene& request) {
  if (!IsMaster(from)) return;
  scene_ = request.scene;
  history_
      .RemoveSceneViewCalls();  // Those views end with the old scene, though their ids come back.
  TellAllBut(from, Encode(request));
}

void RelayRoom::Handle(PeerId from, const NoteScene& note) {
  if (IsMaster(from)) scene_ = note.scene;
}

void RelayRoom::Handle(PeerId from, States states) {
  const Actor actor = SeatOf(from).player.actor;
  std::erase_if(states.views, [&](const ViewState& state) { return !Owns(actor, state.view); });
  if (!states.views.empty()) TellAllBut(from, Encode(std::move(states)), Delivery::Unreliable);
}

RelayRoom::Seat& RelayRoom::SeatOf(PeerId peer) {
  // The result is used unchecked: the peer must hold a seat.
  return *std::ranges::find(seats_, peer, &Seat::Peer);
}

bool RelayRoom::Owns(Actor actor, ViewId view) const {
  const std::optional<Actor> owner = history_.OwnerOf(view);
  return owner && Holds(actor, *owner);
}

bool RelayRoom::Holds(Actor actor, Actor owner) const {
  return owner == actor || (owner == kRoomActor && actor == Master());
}

// Every seat is in the word of the room. A full room whose players have as many properties as they
// may does not fit in one message, and then the properties of the largest are left out of it, and
// follow it, each as a change of that player.
void RelayRoom::BringUpToDate(const Seat& seat) {
  Joined joined{name_, seat.player.actor, Master(), seat.lastViewSerial, scene_, properties_, {}};
  for (const Seat& each : seats_) joined.players.push_back(each.player);
  ByteSpan word = Encode(joined);
  std::vector<size_t> following;  // By their places among the seats.
  if (word.empty()) {
    std::vector<std::pair<size_t, size_t>> largest;  // Bytes and place.
    for (size_t place = 0; place < seats_.size(); ++place) {
      largest.emplace_back(EncodeNotice(PlayerChanged{seats_[place].player}).size(), place);
    }
    std::ranges::stable_sort(largest, std::greater{}, &std::pair<size_t, size_t>::first);
    // Players lose their properties one at a time until the word fits. With sizes 300, 900 and 500
    // the places are tried in the order 1, 2, 0, and if emptying place 1 is enough, only that
    // player's properties follow.
    for (size_t next = 0; word.empty() && next < largest.size(); ++next) {
      const size_t place = largest[next].second;
      joined.players[place].properties = {};
      following.push_back(place);
      word = Encode(joined);
    }
  }
  const auto send = [&](ByteSpan notice) {
    courier_.Deliver(*seat.addressee, notice, Delivery::Reliable);
  };
  // The word has to go before the changes are encoded, as they overwrite the buffer it lies in.
  send(word);
  for (const size_t place : following) send(Encode(PlayerChanged{seats_[place].player}));
  history_.Replay(send);
}

void RelayRoom::TellAllBut(PeerId excepted, ByteSpan notice, Delivery delivery) {
  for (const Seat& seat : seats_) {
    if (seat.Peer() != excepted) courier_.Deliver(*seat.addressee, notice, delivery);
  }
}

}  // namespace tharn::rooms
