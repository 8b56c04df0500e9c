#include "rooms/protocol/enet_wire.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "rooms/protocol/datagrams.h"
#include "rooms/protocol/limits.h"

namespace tharn::rooms {
namespace {

// Both deliveries share it, which is what keeps them in one order.
constexpr enet_uint8 kChannel = 0;
// Travels with a deliberate close; ENet reports a time-out with 0 there.
constexpr enet_uint32 kClosedOnPurpose = 1;
// From this many peers on, one tick of theirs outgrows the default socket buffers.
constexpr size_t kCrowd = 100;
constexpr int kCrowdBufferBytes = 4 * 1024 * 1024;
// Of what a peer has sent that is not yet taken: one packet being put together and one that is
// waiting. The first piece of a packet makes ENet set aside all of it, so this bounds what a peer
// can make the service hold before it has shown a ticket.
constexpr size_t kMaxWaitingBytes = kMaxPacketBytes;
constexpr double kCloseTimeout = 5;
// Plus up to as much again, by peer: a crowd that connected together would otherwise ping together.
constexpr enet_uint32 kKeepAliveMilliseconds = 2000;
// ENet passes over every peer of the table in each service call and each flush. Only the front of
// the table is shown to it, with room to spare for a few more connections; new connections take
// the first free place, so the peers in use stay at the front.
constexpr size_t kSparePeers = 32;
constexpr double kFitInterval = 0.5;
// Events from one service call beyond which there are probably more datagrams waiting. ENet reads
// up to 256 in a call.
constexpr int kBusyService = 64;

static_assert(UdpWire::kMaxPeers == ENET_PROTOCOL_MAXIMUM_PEER_ID);
static_assert(EnetWire::kMaxOpening < UdpWire::kMaxPeers);

// The connect command that opens the datagram that ENet has just read, when ENet would look for a
// place for it; none for any other datagram, nor for one that ENet drops before it looks.
std::optional<ENetProtocolConnect> ConnectIn(const ENetHost& host) {
  enet_uint16 peerId = 0;
  if (host.receivedDataLength < sizeof peerId) return std::nullopt;
  std::memcpy(&peerId, host.receivedData, sizeof peerId);
  peerId = ENET_NET_TO_HOST_16(peerId);
  const enet_uint16 flags = peerId & ENET_PROTOCOL_HEADER_FLAG_MASK;
  // Without a compressor, ENet drops what says it is compressed.
  if ((peerId & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK)) !=
          ENET_PROTOCOL_MAXIMUM_PEER_ID ||
      (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0)
    return std::nullopt;
  const size_t header = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0
                            ? sizeof(ENetProtocolHeader)
                            : sizeof peerId;
  ENetProtocolConnect connect;
  if (host.receivedDataLength < header + sizeof connect) return std::nullopt;
  std::memcpy(&connect, host.receivedData + header, sizeof connect);
  const enet_uint32 channels = ENET_NET_TO_HOST_32(connect.channelCount);
  if ((connect.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT ||
      channels < ENET_PROTOCOL_MINIMUM_CHANNEL_COUNT ||
      channels > ENET_PROTOCOL_MAXIMUM_CHANNEL_COUNT)
    return std::nullopt;
  return connect;
}

// What enet_peer_disconnect_now sends, to this peer alone: ENet's own flushes every peer that it is
// shown, and so would send what a round holds back for all of them, at the cost of a pass.
void SayClosed(ENetSocket socket, const ENetPeer& peer) {
  struct [[gnu::packed]] {
    enet_uint16 peerId;
    ENetProtocolDisconnect disconnect;
  } datagram{};
  unsigned to = peer.outgoingPeerID;
  if (to < ENET_PROTOCOL_MAXIMUM_PEER_ID)
    to |= static_cast<unsigned>(peer.outgoingSessionID) << ENET_PROTOCOL_HEADER_SESSION_SHIFT;
  constexpr unsigned kCommand = ENET_PROTOCOL_COMMAND_DISCONNECT;
  datagram.peerId = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(to));
  datagram.disconnect = {
      .header = {.command = kCommand | ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED,
                 .channelID = 0xff,
                 .reliableSequenceNumber = ENET_HOST_TO_NET_16(
                     static_cast<enet_uint16>(peer.outgoingReliableSequenceNumber + 1))},
      .data = ENET_HOST_TO_NET_32(kClosedOnPurpose)};
  const ENetBuffer buffer{.data = &datagram, .dataLength = sizeof datagram};
  enet_socket_send(socket, &peer.address, &buffer, 1);
}

// The wire whose host ENet is serving on this thread, for the datagrams that it reads.
thread_local EnetWire* tTakingIn = nullptr;

enet_uint32 Milliseconds(double seconds) { return static_cast<enet_uint32>(seconds * 1000); }

// What ENet keeps for a reliable packet until the other end has taken it: its bytes, the packet,
// and a command for each fragment, each block with up to what the allocator adds to it. For a small
// packet that is several times its bytes. The fragments are counted at ENet's default MTU; a peer
// that asks for the smallest MTU has large packets cut into more of them, and ENet then keeps about
// a tenth more than is counted.
constexpr size_t kBlockBytes = 24;
constexpr size_t kFragmentBytes =
    ENET_HOST_DEFAULT_MTU - sizeof(ENetProtocolHeader) - sizeof(ENetProtocolSendFragment);

size_t Footprint(size_t bytes) {
  const size_t fragments = std::max<size_t>(1, (bytes + kFragmentBytes - 1) / kFragmentBytes);
  return bytes + sizeof(ENetPacket) + 2 * kBlockBytes +
         fragments * (sizeof(ENetOutgoingCommand) + kBlockBytes);
}

void LimitSilence(ENetPeer* peer, double seconds) {
  enet_peer_timeout(peer, 0, Milliseconds(seconds), Milliseconds(seconds));
}

}  // namespace

std::optional<ENetAddress> Resolve(const Address& address) {
  ENetAddress resolved{.host = 0, .port = static_cast<enet_uint16>(address.port)};
  if (resolved.port != address.port || enet_address_set_host(&resolved, address.host.c_str()) != 0)
    return std::nullopt;
  return resolved;
}

EnetWire::EnetWire(const ENetAddress* bindTo, bool listens, size_t maxPeers, size_t maxPeersPerHost)
    : slots_(maxPeers) {
  enet_initialize();
  host_ = enet_host_create(bindTo, maxPeers, kChannel + 1, 0, 0);
  if (!host_) {
    enet_deinitialize();
    throw std::runtime_error(fmt::format("cannot open UDP port {}", bindTo ? bindTo->port : 0));
  }
  Configure(listens, maxPeers, maxPeersPerHost);
  if (maxPeers >= kCrowd) {
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kCrowdBufferBytes);
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, kCrowdBufferBytes);
  }
}

EnetWire::EnetWire(ENetSocket adopted, size_t maxPeersPerHost) : slots_(kMaxPeers) {
  enet_initialize();
  host_ = enet_host_create(nullptr, kMaxPeers, kChannel + 1, 0, 0);
  if (!host_) {
    enet_socket_destroy(adopted);
    enet_deinitialize();
    throw std::runtime_error("cannot make a host for the listener");
  }
  enet_socket_destroy(host_->socket);
  host_->socket = adopted;
  Configure(true, kMaxPeers, maxPeersPerHost);
}

void EnetWire::Configure(bool listens, size_t maxPeers, size_t maxPeersPerHost) {
  host_->maximumPacketSize = kMaxPacketBytes;
  host_->maximumWaitingData = kMaxWaitingBytes;
  // Also counts the places that are still closing, which the service no longer sees.
  host_->duplicatePeers = maxPeersPerHost;
  host_->peerCount = std::min(maxPeers, kSparePeers);
  listens_ = listens;
  if (listens) host_->intercept = Intercept;
}

EnetWire::~EnetWire() {
  host_->peerCount = slots_.size();
  enet_host_flush(host_);
  for (ENetPeer& peer : std::span(host_->peers, host_->peerCount))
    enet_peer_disconnect_now(&peer, kClosedOnPurpose);
  enet_host_destroy(host_);
  enet_deinitialize();
}

ENetPacket* EnetWire::MakePacket(ByteSpan bytes, Delivery delivery, const Backlogged& backlog) {
  const enet_uint32 flags = delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE
                                                           : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (!packet) throw std::bad_alloc();
  if (delivery == Delivery::Unreliable) return packet;
  backlog->fetch_add(Footprint(bytes.size()), std::memory_order_relaxed);
  packet->userData = backlog.get();
  packet->freeCallback = [](ENetPacket* done) {
    static_cast<std::atomic<size_t>*>(done->userData)
        ->fetch_sub(Footprint(done->dataLength), std::memory_order_relaxed);
  };
  return packet;
}

void EnetWire::SendPacket(PeerId id, ENetPacket* packet) {
  ENetPeer* peer = Find(id);
  if (!peer || enet_peer_send(peer, kChannel, packet) != 0) enet_packet_destroy(packet);
}

EnetWire::Backlogged EnetWire::BacklogOf(PeerId id) const {
  return Find(id) ? slots_[IndexOf(id)].backlog : nullptr;
}

bool EnetWire::IsIdle() const {
  return host_->connectedPeers == 0 && failedDials_.empty() &&
         std::ranges::all_of(std::span(host_->peers, host_->peerCount), [](const ENetPeer& peer) {
           return peer.state == ENET_PEER_STATE_DISCONNECTED;
         });
}

PeerId EnetWire::Dial(const Address& address) {
  const std::optional<ENetAddress> resolved = Resolve(address);
  ENetPeer* peer = resolved ? Connect(*resolved) : nullptr;
  if (!peer) return failedDials_.emplace_back(NewId(0));
  LimitSilence(peer, kDialTimeout);
  return Open(peer);
}

void EnetWire::Send(PeerId id, ByteSpan bytes, Delivery delivery) {
  if (Find(id)) SendPacket(id, MakePacket(bytes, delivery, slots_[IndexOf(id)].backlog));
}

void EnetWire::Close(PeerId id) {
  std::erase(failedDials_, id);
  ENetPeer* peer = Find(id);
  if (!peer) return;
  SlotOf(peer).id = 0;
  LimitSilence(peer, kCloseTimeout);
  enet_peer_disconnect_later(peer, kClosedOnPurpose);
}

// ENet frees the packets that it kept for the peer as it resets it, which empties its backlog.
void EnetWire::Abandon(PeerId id) {
  ENetPeer* peer = Find(id);
  if (!peer) return Close(id);
  SlotOf(peer).id = 0;
  if (peer->state == ENET_PEER_STATE_CONNECTED) SayClosed(host_->socket, *peer);
  enet_peer_reset(peer);
}

void EnetWire::SetTimeout(PeerId id, double seconds) {
  if (ENetPeer* peer = Find(id)) LimitSilence(peer, seconds);
}

Gauge EnetWire::Backlog(PeerId id) const {
  return Find(id) ? slots_[IndexOf(id)].backlog : GaugeOfNothing();
}

size_t EnetWire::Closing() {
  size_t closing = 0;
  for (size_t index = 0; index < host_->peerCount; ++index) {
    const Slot& slot = slots_[index];
    closing += slot.id == 0 && host_->peers[index].state != ENET_PEER_STATE_DISCONNECTED &&
               slot.backlog && slot.backlog->load(std::memory_order_relaxed) > 0;
  }
  return closing;
}

std::optional<WireEvent> EnetWire::Poll() {
  if (!failedDials_.empty()) {
    const PeerId id = failedDials_.front();
    failedDials_.pop_front();
    return WireEvent{WireEvent::Kind::Lost, id, {}};
  }
  // What one service call took in comes out without further passes over the peers. Once it is all
  // out, the poll says so, unless the call took in so much that more is likely waiting; a poll
  // after that serves again.
  ENetEvent event;
  for (;;) {
    while (enet_host_check_events(host_, &event) > 0) {
      ++eventsServed_;
      if (auto translated = Translate(event)) return translated;
    }
    const bool served = std::exchange(served_, false);
    if ((served && eventsServed_ < kBusyService) || !Serve(event)) return std::nullopt;
    served_ = true;
    eventsServed_ = 1;
    if (auto translated = Translate(event)) return translated;
  }
}

std::optional<WireEvent> EnetWire::Take() {
  ENetEvent event;
  const auto taken = [&] {
    std::optional<WireEvent> translated = Translate(event);
    if (translated && translated->kind == WireEvent::Kind::Received)
      takenFrom_.push_back(event.peer);
    return translated;
  };
  for (;;) {
    while (enet_host_check_events(host_, &event) > 0) {
      if (auto translated = taken()) return translated;
    }
    if (!Serve(event, Passes::None)) return std::nullopt;
    if (auto translated = taken()) return translated;
  }
}

std::optional<WireEvent> EnetWire::Pass(bool holdBareAcks) {
  if (!passing_) {
    passing_ = true;
    ++passes_;
    held_.clear();  // What the last pass held is in place again, and goes in this one.
    if (holdBareAcks) HoldBareAcks();
    takenFrom_.clear();
  }
  ENetEvent event;
  while (Serve(event, Passes::First)) {
    if (auto translated = Translate(event)) return translated;
  }
  passing_ = false;
  // What was held goes back in place for the next pass, unless its connection has ended meanwhile.
  acksHeld_ = false;
  for (Held& held : held_) {
    if (held.peer->state == ENET_PEER_STATE_CONNECTED && held.peer->connectID == held.connectId) {
      enet_list_move(enet_list_begin(&held.peer->acknowledgements), enet_list_begin(&held.acks),
                     enet_list_previous(enet_list_end(&held.acks)));
      acksHeld_ = true;
    } else {
      while (!enet_list_empty(&held.acks)) enet_free(enet_list_remove(enet_list_begin(&held.acks)));
    }
  }
  return std::nullopt;
}

void EnetWire::HoldBareAcks() {
  for (ENetPeer* peer : takenFrom_) {
    Slot& slot = SlotOf(peer);
    // Once a pass at most, and never twice running.
    if (slot.heldAt + 1 >= passes_ || peer->state != ENET_PEER_STATE_CONNECTED ||
        enet_list_empty(&peer->acknowledgements) || !enet_list_empty(&peer->outgoingCommands))
      continue;
    slot.heldAt = passes_;
    Held& held = held_.emplace_back(Held{peer, peer->connectID, {}});
    enet_list_clear(&held.acks);
    enet_list_move(enet_list_end(&held.acks), enet_list_begin(&peer->acknowledgements),
                   enet_list_previous(enet_list_end(&peer->acknowledgements)));
  }
}

void EnetWire::Flush() { enet_host_flush(host_); }

double EnetWire::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

int EnetWire::Port() const { return host_->address.port; }

void EnetWire::Wait(double seconds) {
  enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
  enet_socket_wait(host_->socket, &condition, Milliseconds(seconds));
}

PeerId EnetWire::Open(const ENetPeer* peer) {
  Slot& slot = SlotOf(peer);
  slot.backlog = std::make_shared<std::atomic<size_t>>(0);
  return slot.id = NewId(peer->incomingPeerID);
}

ENetPeer* EnetWire::Find(PeerId id) const {
  const size_t index = IndexOf(id);
  return id != 0 && index < slots_.size() && slots_[index].id == id ? &host_->peers[index]
                                                                    : nullptr;
}

bool EnetWire::Serve(ENetEvent& event, Passes passes) {
  FitPeers();
  // After any connect or disconnect ENet would tell every peer its share of the bandwidth, all in
  // one burst. There is no limit to share.
  host_->recalculateBandwidthLimits = 0;
  EnetWire* const outer = std::exchange(tTakingIn, this);
  bool served = false;
  if (passes == Passes::Both) {
    served = enet_host_service(host_, &event, 0) > 0;
  } else {
    const udp::Screen screen(host_, passes == Passes::None);
    served = enet_host_service(host_, &event, 0) > 0;
  }
  tTakingIn = outer;
  AfterTakingIn();
  return served;
}

int ENET_CALLBACK EnetWire::Intercept(ENetHost* host, ENetEvent* /*event*/) {
  if (tTakingIn && tTakingIn->host_ == host) tTakingIn->BeforeTakingIn();
  return 0;
}

// Of each datagram that a listener reads, before ENet takes it in.
void EnetWire::BeforeTakingIn() {
  AfterTakingIn();  // The one before.
  const std::optional<ENetProtocolConnect> connect = ConnectIn(*host_);
  if (!connect) return;
  // ENet ignores a connection that finds no free place among the peers that it is shown, and the
  // other end comes back only with its resends, which back off until its dial times out. A crowd
  // that dials at once, as every client does after a restart, outnumbers the spare places, so
  // each datagram that opens a connection shows ENet one place more until the next fit. At worst,
  // junk of that kind makes ENet pass over the whole table for half a second.
  host_->peerCount = std::min(host_->peerCount + 1, slots_.size());
  placeForConnect_ = PlaceForConnect(host_->receivedAddress, connect->connectID);
}

// Once ENet has taken in a datagram that opens a connection, unless it refused it or it repeated
// one that holds a place: lists the place that ENet gave, and gives up the oldest beyond the bound.
void EnetWire::AfterTakingIn() {
  const size_t place = std::exchange(placeForConnect_, kNoPlace);
  if (place == kNoPlace || host_->peers[place].state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT)
    return;
  List(place);
  for (size_t oldest = OldestOpening(); opening_ > kMaxOpening; oldest = OldestOpening())
    GiveUp(oldest);
}

// The place that ENet will give the connection: the first free one, as ENet takes it, unless it
// repeats one that holds a place. When its host holds all that one host may, that host's oldest
// connection still opening is given up for it, so that forged datagrams from a player's address
// keep the player out only if they come faster than its handshake; when no place is free, the
// oldest of all. Like ENet, which then looks
// again, it looks at every place that ENet is shown.
size_t EnetWire::PlaceForConnect(const ENetAddress& from, enet_uint32 connectId) {
  size_t firstFree = kNoPlace;
  size_t sameHost = 0;
  size_t oldestOfHost = kNoPlace;
  for (size_t place = 0; place < host_->peerCount; ++place) {
    const ENetPeer& peer = host_->peers[place];
    if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
      if (firstFree == kNoPlace) firstFree = place;
      continue;
    }
    if (peer.address.host != from.host) continue;
    if (peer.address.port == from.port && peer.connectID == connectId) return kNoPlace;
    ++sameHost;
    if (StillOpening(place) &&
        (oldestOfHost == kNoPlace || slots_[place].listedAt < slots_[oldestOfHost].listedAt))
      oldestOfHost = place;
  }
  const bool hostFull = sameHost >= host_->duplicatePeers;
  if (!hostFull && firstFree != kNoPlace) return firstFree;
  const size_t givenUp = hostFull ? oldestOfHost : OldestOpening();
  if (givenUp == kNoPlace) return kNoPlace;
  GiveUp(givenUp);
  return std::min(firstFree, givenUp);
}

bool EnetWire::StillOpening(size_t place) const {
  const ENetPeer& peer = host_->peers[place];
  return slots_[place].opening && peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT &&
         peer.connectID == slots_[place].connectId;
}

// Those that have finished the handshake since, or that ENet has let go of without a word, leave
// the list as they come to its front.
size_t EnetWire::OldestOpening() {
  while (oldestOpening_ != kNoPlace && !StillOpening(oldestOpening_)) Unlist(oldestOpening_);
  return oldestOpening_;
}

// Frees the place. Once ENet has sent its answer, the other end takes itself to be connected and
// would wait out its silence limit, so it is told, in one datagram, so that a player can dial again
// at once. Before that nothing is sent, since the other end may never have sent anything, and a
// player's resend of its connect finds a place anew.
void EnetWire::GiveUp(size_t place) {
  Unlist(place);
  ENetPeer& peer = host_->peers[place];
  if (!enet_list_empty(&peer.sentReliableCommands) && MayTell(peer)) SayClosed(host_->socket, peer);
  enet_peer_reset(&peer);
}

// A connect can name any address, so the tells are few a second: what a flood of them brings the
// addresses that it names beyond ENet's own answers stays that small, and a player whose handshake
// is given up beyond them waits out its silence limit. Nor is anybody told who holds a connection
// from the same address, port and number: a forged connect must not end a player's connection.
bool EnetWire::MayTell(const ENetPeer& peer) {
  constexpr int kTellsPerSecond = 64;
  if (host_->serviceTime - tellsSince_ >= 1000) {
    tellsSince_ = host_->serviceTime;
    tells_ = 0;
  }
  if (tells_ >= kTellsPerSecond) return false;
  for (const ENetPeer* other = host_->peers; other < host_->peers + host_->peerCount; ++other) {
    if (other != &peer && other->state == ENET_PEER_STATE_CONNECTED &&
        other->address.host == peer.address.host && other->address.port == peer.address.port &&
        other->outgoingPeerID == peer.outgoingPeerID)
      return false;
  }
  ++tells_;
  return true;
}

void EnetWire::List(size_t place) {
  Unlist(place);  // An earlier connection there, which ENet let go of without a word.
  Slot& slot = slots_[place];
  slot.opening = true;
  slot.connectId = host_->peers[place].connectID;
  slot.listedAt = ++listings_;
  slot.older = newestOpening_;
  slot.newer = kNoPlace;
  (newestOpening_ == kNoPlace ? oldestOpening_ : slots_[newestOpening_].newer) = place;
  newestOpening_ = place;
  ++opening_;
}

void EnetWire::Unlist(size_t place) {
  Slot& slot = slots_[place];
  if (!slot.opening) return;
  (slot.older == kNoPlace ? oldestOpening_ : slots_[slot.older].newer) = slot.newer;
  (slot.newer == kNoPlace ? newestOpening_ : slots_[slot.newer].older) = slot.older;
  slot.opening = false;
  --opening_;
}

// Shows ENet the peers in use and some spare places: more when they are nearly taken, fewer once
// the last ones in use have gone. The look at the table is cheap beside a service call, and seldom.
void EnetWire::FitPeers() {
  const double now = Now();
  if (now < nextFit_) return;
  nextFit_ = now + kFitInterval;
  size_t used = 0;
  size_t last = 0;
  for (size_t index = 0; index < host_->peerCount; ++index) {
    if (host_->peers[index].state == ENET_PEER_STATE_DISCONNECTED) continue;
    ++used;
    last = index + 1;
  }
  host_->peerCount = std::min(slots_.size(), last + std::max(kSparePeers, used / 4));
}

// A new connection near the end of what ENet is shown makes it show more at once.
void EnetWire::Widen(size_t index) {
  if (index + kSparePeers / 2 < host_->peerCount) return;
  host_->peerCount =
      std::min(slots_.size(), host_->peerCount + std::max(kSparePeers, host_->peerCount / 2));
}

ENetPeer* EnetWire::Connect(const ENetAddress& address) {
  for (;;) {
    if (ENetPeer* peer = enet_host_connect(host_, &address, kChannel + 1, 0)) {
      Widen(peer->incomingPeerID);
      return peer;
    }
    if (host_->peerCount == slots_.size()) return nullptr;
    Widen(host_->peerCount);
  }
}

std::optional<WireEvent> EnetWire::Translate(const ENetEvent& event) {
  Slot& slot = SlotOf(event.peer);
  WireEvent translated;
  if (event.type == ENET_EVENT_TYPE_CONNECT) {
    Unlist(event.peer->incomingPeerID);
    Widen(event.peer->incomingPeerID);
    if (listens_) Open(event.peer);
    if (slot.id == 0) {  // Nobody has any business dialling a client.
      enet_peer_reset(event.peer);
      return std::nullopt;
    }
    char host[32] = "";
    enet_address_get_host_ip(&event.peer->address, host, sizeof host);
    translated.from = host;
    LimitSilence(event.peer, kDefaultTimeout);
    enet_peer_ping_interval(
        event.peer, kKeepAliveMilliseconds + event.peer->connectID % kKeepAliveMilliseconds);
    // Frames make the round trip uneven, which ENet would take for congestion and answer by
    // dropping states.
    enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                 ENET_PEER_PACKET_THROTTLE_SCALE, 0);
  }
  translated.peer = slot.id;
  if (event.type == ENET_EVENT_TYPE_RECEIVE) {
    translated.kind = WireEvent::Kind::Received;
    translated.packet.assign(event.packet->data, event.packet->data + event.packet->dataLength);
    enet_packet_destroy(event.packet);
  } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
    translated.kind =
        event.data == kClosedOnPurpose ? WireEvent::Kind::Closed : WireEvent::Kind::Lost;
    slot.id = 0;
  }
  if (translated.peer == 0) return std::nullopt;
  return translated;
}

}  // namespace tharn::rooms
