// One ENet host as a wire: all of a dialling client, or one of the listener's threads
// (carrier.h), which share the listener's socket.
#pragma once

#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "rooms/protocol/udp_wire.h"

namespace tharn::rooms {

// Empty when the host is not a number or a name of this machine's resolver.
std::optional<ENetAddress> Resolve(const Address& address);

class EnetWire final : public UdpWire {
 public:
  // Bytes handed to the wire for one connection and not yet taken by the other end, with what ENet
  // keeps beside them. Shared, since the listener's threads count what they pass on before ENet
  // has it.
  using Backlogged = std::shared_ptr<std::atomic<size_t>>;
  // Of a listener's places, those that ENet gives to connections still in its handshake, which one
  // from a forged address never finishes. Beyond them, and for a new one when no place is free, the
  // oldest is given up, as is a host's oldest for a new one beyond what one host may hold. More
  // than all the connections that the bench's crowds, which dial at once, put on one network
  // thread; an eighth of the places stays for those who are in.
  static constexpr size_t kMaxOpening = 3584;

  EnetWire(const ENetAddress* bindTo, bool listens, size_t maxPeers, size_t maxPeersPerHost);
  // Listens on a socket of its own that another thread reads for it: see udp_wire.cpp. It sends on
  // it and closes it.
  EnetWire(ENetSocket adopted, size_t maxPeersPerHost);
  EnetWire(const EnetWire&) = delete;
  EnetWire& operator=(const EnetWire&) = delete;
  // Says goodbye, so that the other ends need not wait for their time-outs.
  ~EnetWire() override;

  // Counted in `backlog` until ENet is done with it, when reliable: an unreliable one goes in the
  // next pass over the peers or not at all, whether or not the other end takes anything, so it is
  // never owed. Safe on any thread.
  static ENetPacket* MakePacket(ByteSpan bytes, Delivery delivery, const Backlogged& backlog);
  // Takes the packet; drops it when the peer is gone.
  void SendPacket(PeerId id, ENetPacket* packet);
  // Empty when the peer is gone.
  Backlogged BacklogOf(PeerId id) const;
  // The peer's place in the host, which a later connection may take once this one is gone.
  static size_t PlaceOf(PeerId id) { return IndexOf(id); }
  ENetSocket Socket() const { return host_->socket; }
  // For a dialling client that watches what its host reads, through ENet's intercept.
  ENetHost* Host() const { return host_; }
  // Without connections, even closing ones, so that nothing is due until a datagram comes.
  bool IsIdle() const;

  // For a listener's thread in a round, which is handed its datagrams (datagrams.h): what came of
  // those, taken in without a pass over the peers, which the round leaves to Pass.
  std::optional<WireEvent> Take();
  // One pass over the peers, which sends what was queued and acknowledges what was taken in, and
  // resends, keeps alive and times out. Returns each connection lost meanwhile, one to a call,
  // until it returns none.
  //
  // With `holdBareAcks`, a peer that sent something since the last pass and is owed nothing but
  // its acknowledgements gets them in the next pass instead, with whatever the rooms answer it
  // meanwhile, rather than in a datagram of their own and the answer in another: never more than
  // one pass later, which the caller makes soon while AcksHeld().
  std::optional<WireEvent> Pass(bool holdBareAcks = false);
  bool AcksHeld() const { return acksHeld_; }

  PeerId Dial(const Address& address) override;
  void Send(PeerId id, ByteSpan bytes, Delivery delivery) override;
  void Close(PeerId id) override;
  void Abandon(PeerId id) override;
  void SetTimeout(PeerId id, double seconds) override;
  Gauge Backlog(PeerId id) const override;
  size_t Closing() override;
  std::optional<WireEvent> Poll() override;
  void Flush() override;
  double Now() const override;
  int Port() const override;
  void Wait(double seconds) override;

 private:
  static constexpr size_t kNoPlace = SIZE_MAX;

  struct Slot {
    PeerId id = 0;  // 0 while free or closing.
    // Made anew for each connection; the packets of the last one are freed before the place is
    // taken again.
    Backlogged backlog;
    uint64_t heldAt = 0;  // The pass that last held its acknowledgements back.
    // While a connection that is still opening holds the place: which one, when it was listed, and
    // the places of those that opened just before and after it.
    bool opening = false;
    enet_uint32 connectId = 0;
    uint64_t listedAt = 0;
    size_t older = kNoPlace;
    size_t newer = kNoPlace;
  };
  // A peer's acknowledgements set aside for one pass.
  struct Held {
    ENetPeer* peer;
    enet_uint32 connectId;
    ENetList acks;
  };

  void Configure(bool listens, size_t maxPeers, size_t maxPeersPerHost);
  // ENet reuses its peers, so an id is the peer's place plus a count of connections.
  PeerId NewId(enet_uint16 index) { return ++connections_ << 16 | index; }
  static size_t IndexOf(PeerId id) { return id & 0xffff; }
  Slot& SlotOf(const ENetPeer* peer) { return slots_[peer->incomingPeerID]; }
  PeerId Open(const ENetPeer* peer);
  ENetPeer* Find(PeerId id) const;
  // Of the passes over the peers that ENet makes in a call: both, only the first, or none.
  enum class Passes { Both, First, None };
  bool Serve(ENetEvent& event, Passes passes = Passes::Both);
  void FitPeers();
  void Widen(size_t index);
  ENetPeer* Connect(const ENetAddress& address);
  std::optional<WireEvent> Translate(const ENetEvent& event);
  void HoldBareAcks();

  // ENet's handshake gives a place at once to the datagram that opens a connection, which finishes
  // when the answer to it is acknowledged. The places of those still opening are listed in the
  // order they were given, so that each connection costs the same however many are listed.
  static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent* event);
  void BeforeTakingIn();
  void AfterTakingIn();
  size_t PlaceForConnect(const ENetAddress& from, enet_uint32 connectId);
  bool StillOpening(size_t place) const;
  size_t OldestOpening();
  void GiveUp(size_t place);
  bool MayTell(const ENetPeer& peer);
  void List(size_t place);
  void Unlist(size_t place);

  std::vector<Slot> slots_;
  // Those told that their handshake was given up, in the second that began at `tellsSince_`.
  enet_uint32 tellsSince_ = 0;
  int tells_ = 0;
  ENetHost* host_ = nullptr;
  bool listens_ = false;
  bool served_ = false;   // Since the last poll that found nothing.
  int eventsServed_ = 0;  // By the last service call.
  double nextFit_ = 0;
  PeerId connections_ = 0;
  std::deque<PeerId> failedDials_;
  std::vector<ENetPeer*> takenFrom_;  // Since the last pass, as often as each sent something.
  std::deque<Held> held_;             // For the next pass; stays put while ENet's lists link it.
  uint64_t passes_ = 1;
  bool passing_ = false;   // Between the first call of a pass and the one that ends it.
  bool acksHeld_ = false;  // By the last pass, for the next.
  size_t opening_ = 0;
  uint64_t listings_ = 0;
  size_t oldestOpening_ = kNoPlace;
  size_t newestOpening_ = kNoPlace;
  size_t placeForConnect_ = kNoPlace;  // Of the datagram that ENet is taking in.
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tharn::rooms
