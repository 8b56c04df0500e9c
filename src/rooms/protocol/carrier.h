// One network thread of a UDP listener: an ENet host of its own, fed with the datagrams of its
// hosts by whichever thread reads the shared socket, and handed the orders of the wire's user.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "rooms/protocol/datagrams.h"
#include "rooms/protocol/enet_wire.h"
#include "rooms/protocol/wakeup.h"

namespace tharn::rooms::udp {

// Of what is read and waits for one carrier: what the socket would have held.
constexpr size_t kMaxWaitingBytes = kBufferBytes;
// Each carrier serves its host at least this often, for resends, keep-alives and time-outs.
constexpr double kServeInterval = 0.01;
// Besides what it carries, each round costs a pass over all of the host's peers, a read of the
// socket, a batch of sends, a turn at the rooms and often a wake-up. So a carrier spaces its rounds
// by this: a busy host carries more in each, and its acknowledgements wait less often alone
// (enet_wire.h), for up to a millisecond more delay.
constexpr std::chrono::microseconds kSpacing{1000};

// What a carrier reports to the wire's user.
struct Report {
  size_t thread = 0;
  WireEvent event;
  EnetWire::Backlogged backlog;  // With Connected.
};

// What the wire's user asks of a carrier.
struct Order {
  enum class Kind { Send, Close, Abandon, SetTimeout };
  Kind kind = Kind::Send;
  PeerId peer = 0;
  ENetPacket* packet = nullptr;
  EnetWire::Backlogged backlog;  // Keeps the packet's count alive.
  double seconds = 0;
};

// Destroys the packets that the orders hold.
void Discard(std::vector<Order>& orders);

class Carrier;

// The carriers whose rounds a thread runs beside its own, rather than waking their threads for
// what it read for them or for the rooms' answers: each round costs the same on whichever thread,
// and this saves a wake-up for each. Set on the threads that run carriers' rounds, the reader's and
// the carriers' own; what a round leaves here, only a round on the thread at hand has left.
//
// Rounds run together take in what came for all of them, and hand it to the rooms at once, before
// any of them sends: what the rooms answer to one carrier's peers for what came for another then
// goes out with that carrier's own acknowledgements, and the answers to one peer from several of
// its room in one packet and one datagram, rather than in one of each round. The reader runs them
// so while it gathers (udp_wire.cpp); otherwise each round runs whole, so that none waits for the
// others.
class Errands {
 public:
  // Each round that one of these runs may leave more, so only this many are run at a time, and
  // the carriers still left are woken.
  static constexpr size_t kMostRounds = 16;
  // Datagrams in a gathering beyond which the reader no longer runs the rounds of the others
  // together, which would take it more than a core: they then carry their own.
  static constexpr size_t kMostCarried = 256;

  void Add(Carrier& carrier) {
    if (std::ranges::find(waiting_, &carrier) == waiting_.end()) waiting_.push_back(&carrier);
  }
  // Outside any round and any lock of the rooms. With `own`, that carrier's round runs first,
  // whether or not it has work, and waits for its turn.
  void Run(Carrier* own = nullptr);

  bool RunsTogether() const { return together_; }
  void RunTogether(bool together) { together_ = together; }

 private:
  void EndAll();

  bool together_ = false;
  std::vector<Carrier*> waiting_;
  std::vector<Carrier*> running_;
  std::vector<Carrier*> begun_;
  // What the rounds begun send, in one batch of calls after the last of them ends, since the
  // carriers of a listener share its socket.
  Outflow sending_;
};
extern thread_local Errands* tErrands;

// What a carrier needs of the listener that feeds it.
class CarrierHost {
 public:
  // Reads the shared socket and passes on what came, unless another thread is reading.
  virtual size_t Drain(const Carrier* reading) = 0;
  // Takes what a round brought, and has the rooms handle all that was taken unless told not to
  // yet.
  virtual void Hear(std::vector<Report>& reports, bool handle = true) = 0;
  // Counts what the rounds sent on the shared socket.
  virtual void Sent(size_t datagrams) = 0;

 protected:
  ~CarrierHost() = default;
};

// One ENet host with a thread of its own, for the hosts whose datagrams are passed to it. Its
// rounds run on that thread, or, while it sleeps, on the thread that read or answered for it,
// which saves a wake-up.
class Carrier {
 public:
  Carrier(size_t index, ENetSocket socket, size_t maxPeersPerHost, CarrierHost& host)
      : index_(index), host_(host), wire_(socket, maxPeersPerHost) {}
  Carrier(const Carrier&) = delete;
  Carrier& operator=(const Carrier&) = delete;
  ~Carrier() {
    Stop();
    Discard(orders_);
  }

  void Start() {
    thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
  }

  void Stop() {
    thread_.request_stop();
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    signal_.Raise();
    if (thread_.joinable()) thread_.join();
  }

  // From whichever thread reads. Leaves `datagrams` empty. Beyond what the socket itself would
  // hold, they are dropped, as the socket would drop them. Wakes this carrier's thread only with
  // `wake`; otherwise the caller does, or runs the round itself.
  void Pass(Datagrams& datagrams, bool wake) {
    {
      const std::lock_guard lock(mutex_);
      const bool fits = inbox_.Footprint() + datagrams.Footprint() <= kMaxWaitingBytes;
      if (fits && inbox_.entries.empty()) {
        std::swap(inbox_, datagrams);
      } else if (fits) {
        for (const Datagrams::Entry& entry : datagrams.entries) {
          inbox_.entries.push_back({entry.from, inbox_.bytes.size() + entry.offset, entry.length});
        }
        inbox_.bytes.insert(inbox_.bytes.end(), datagrams.bytes.begin(), datagrams.bytes.end());
      }
      wake = wake && !inRound_;
    }
    datagrams.Clear();
    if (wake) signal_.Raise();
  }

  void Wake() {
    bool wake = false;
    {
      const std::lock_guard lock(mutex_);
      wake = !inRound_;
    }
    if (wake) signal_.Raise();
  }

  // From the wire's user. Leaves `orders` empty. Wakes this carrier's thread only with `wake`;
  // otherwise the caller does, or runs the round itself.
  void Give(std::vector<Order>& orders, bool wake = true) {
    {
      const std::lock_guard lock(mutex_);
      if (orders_.empty()) {
        std::swap(orders_, orders);
      } else {
        std::ranges::move(orders, std::back_inserter(orders_));
      }
      wake = wake && !inRound_;
    }
    orders.clear();
    if (wake) signal_.Raise();
  }

  // Whether its thread sleeps for want of work, so that another may run its round instead.
  bool IsAsleep() const { return signal_.IsWaiting(); }
  // Whether its thread sleeps out the spacing of its rounds, during which another may run its
  // round, after which it has nothing left to do.
  bool IsDozing() const { return signal_.IsDozing(); }

  // A round in three parts, which hold the carrier's turn from the first to the last: the
  // beginning takes in what came and what the rooms ordered and hands what came to the rooms, the
  // end carries what the rooms have ordered since and passes over the peers, leaving what it sends
  // in `sending`, which is sent on Socket() before Release lets go of the turn, so that no later
  // round overtakes it.
  enum class Turn { Taken, NoWork, Begun };
  // Begins a round here, unless another thread is at it (Taken) or one has taken up all there was
  // (NoWork).
  // With `together`, what the beginning takes in waits for the rooms until HandBrought, so that
  // the rooms handle what several rounds brought at once.
  Turn TryBegin(Outflow& sending, bool together) {
    if (!turn_.try_lock()) return Turn::Taken;
    if (!HasWork()) {
      turn_.unlock();
      return Turn::NoWork;
    }
    Begin(sending, together);
    return Turn::Begun;
  }
  // Waits for the turn, and begins a round whether there is work or not.
  void BeginOwn(Outflow& sending) {
    turn_.lock();
    Begin(sending, false);
    own_ = true;
  }
  // Whether the beginning took in something for the rooms, and left it waiting.
  bool Brought() const { return brought_; }
  void HandBrought() {
    std::vector<Report> none;
    host_.Hear(none);
  }
  // Both on the thread that began the round.
  void End();
  void Release();
  ENetSocket Socket() const { return wire_.Socket(); }
  void Sent(size_t datagrams) { host_.Sent(datagrams); }

 private:
  void Run(const std::stop_token& stop);
  // With `turn_`.
  void Begin(Outflow& sending, bool together);
  void AddReport(WireEvent event);

  bool HasWork() {
    const std::lock_guard lock(mutex_);
    return stopping_ || acksHeld_ || !inbox_.entries.empty() || !orders_.empty();
  }

  void Carry(Order& order) {
    switch (order.kind) {
      case Order::Kind::Send:
        wire_.SendPacket(order.peer, std::exchange(order.packet, nullptr));
        break;
      case Order::Kind::Close:
        wire_.Close(order.peer);
        break;
      case Order::Kind::Abandon:
        wire_.Abandon(order.peer);
        break;
      case Order::Kind::SetTimeout:
        wire_.SetTimeout(order.peer, order.seconds);
        break;
    }
  }

  const size_t index_;
  CarrierHost& host_;
  Wakeup signal_;
  std::jthread thread_;

  // Held by whichever thread runs a round, from its beginning to its end.
  std::mutex turn_;
  EnetWire wire_;
  Datagrams taken_;
  Outflow* sending_ = nullptr;  // From a round's beginning to its end.
  bool raise_ = false;          // Its thread, once the round lets go: more came meanwhile.
  bool brought_ = false;        // By the last beginning, without handing it to the rooms.
  bool own_ = false;            // The round runs on its own thread.
  std::vector<Order> carrying_;
  std::vector<Report> reports_;
  std::atomic<std::chrono::steady_clock::rep> lastRound_ = 0;
  std::atomic<bool> idle_ = true;  // No connections, so nothing to serve until datagrams come.

  std::mutex mutex_;
  Datagrams inbox_;
  std::vector<Order> orders_;
  bool inRound_ = false;   // What comes meanwhile is taken at its end.
  bool acksHeld_ = false;  // By the last round's pass, for the next.
  bool stopping_ = false;
};

}  // namespace tharn::rooms::udp
