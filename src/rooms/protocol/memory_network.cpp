/*
 * Carries packets between the wires of one process by putting them, stamped with an arrival time,
 * straight into the receiver's queue. A dial makes one link that both wires hold, and a send
 * settles delay and loss there and then. Nothing is delivered by itself: the clock has to be
 * advanced, after which the receiver's poll takes what has arrived and notices silence beyond the
 * time-out. Clock, random numbers, peer ids and listeners are one state, kept alive by the network
 * and its wires together.
 */
#include "rooms/protocol/memory_network.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <random>

namespace tharn::rooms {
namespace {
class Endpoint;
}

struct MemoryNetwork::Shared {
  // From 0 to just below 1, so that a loss of 0 never drops anything.
  double Chance() { return static_cast<double>(random()) / 4294967296.0; }

  std::atomic<double> now = 0;
  std::mt19937 random;
  PeerId lastId = 0;
  std::map<int, Endpoint*> listeners;
};

namespace {

// What a lost reliable packet waits, beyond a round trip, before it is sent again.
constexpr double kResendDelay = 0.03;

struct Parcel {
  double arrival = 0;
  WireEvent::Kind kind = WireEvent::Kind::Received;
  Bytes packet;
  std::string from;
  // In what its sender counts as owed: not a state, which a real link drops when it cannot take it.
  bool owed = true;
};

// One end of a link, with what is on its way to it.
struct Side {
  std::deque<Parcel> incoming;
  std::atomic<size_t> incomingBytes = 0;
  // When a poll last found the link up and the other end open; silence counts from here.
  double lastHeard = 0;
  double timeout = kDialTimeout;
  double busyUntil = 0;  // When what is on its way has gone through a slow link.
  // Once false, nothing more is queued here and the other end starts to hear silence.
  bool open = true;
};

struct Link {
  // The dialling wire's settings rule both directions and are read at each use, so changing them
  // also affects links already open.
  LinkQuality Quality() const { return dialler ? dialler->quality : lastQuality; }

  // The dialler's is 0, the listener's 1.
  Side sides[2];
  const MemoryWire* dialler = nullptr;
  LinkQuality lastQuality;  // For when the dialler's wire is gone.
};

class Endpoint final : public MemoryWire {
 public:
  Endpoint(std::shared_ptr<MemoryNetwork::Shared> network, std::string host)
      : network_(std::move(network)), host_(std::move(host)) {}
  Endpoint(const Endpoint&) = delete;
  Endpoint& operator=(const Endpoint&) = delete;

  ~Endpoint() override {
    while (!ends_.empty()) Close(ends_.begin()->first);
    // Matched by pointer, since a later listener may have taken over the port.
    std::erase_if(network_->listeners, [this](const auto& entry) { return entry.second == this; });
  }

  PeerId Dial(const Address& address) override {
    // Both ends file the link under this one number, each in its own map.
    const PeerId id = ++network_->lastId;
    const auto link = std::make_shared<Link>();
    link->dialler = this;
    link->sides[0].lastHeard = link->sides[1].lastHeard = Now();
    const End& near = ends_[id] = {link, 0};
    const auto listener = network_->listeners.find(address.port);
    // The dial still gets an id. With the far side shut, `lastHeard` stays at this moment, so
    // polling reports Lost once the dial time-out has passed.
    if (listener == network_->listeners.end() || quality.cut) {
      near.Far().open = false;
      return id;
    }
    const End& far = listener->second->ends_[id] = {link, 1};
    Post(near, {.kind = WireEvent::Kind::Connected, .from = host_});
    Post(far, {.kind = WireEvent::Kind::Connected, .from = listener->second->host_});
    return id;
  }

  void Send(PeerId peer, ByteSpan packet, Delivery delivery) override {
    const auto end = ends_.find(peer);
    if (end != ends_.end())
      Post(end->second, {.packet = Bytes(packet.begin(), packet.end())}, delivery);
  }

  void Close(PeerId peer) override {
    const auto end = ends_.find(peer);
    if (end == ends_.end()) return;
    Post(end->second, {.kind = WireEvent::Kind::Closed});
    Forget(peer);
  }

  void Abandon(PeerId peer) override {
    const auto end = ends_.find(peer);
    if (end == ends_.end()) return;
    // Unlike in Close, what the other end has not yet taken is dropped, so only the Closed is left
    // for it.
    Side& far = end->second.Far();
    far.incoming.clear();
    far.incomingBytes = 0;
    Post(end->second, {.kind = WireEvent::Kind::Closed});
    Forget(peer);
  }

  void SetTimeout(PeerId peer, double seconds) override {
    if (const auto end = ends_.find(peer); end != ends_.end()) end->second.Near().timeout = seconds;
  }

  Gauge Backlog(PeerId peer) const override {
    const auto end = ends_.find(peer);
    if (end == ends_.end()) return GaugeOfNothing();
    return {end->second.link, &end->second.Far().incomingBytes};
  }

  // Goes round the peers from where it stopped, so that draining many of them is not quadratic.
  std::optional<WireEvent> Poll() override {
    // With peers 3, 5 and 8, and 5 polled last, the order is 5, 8, 3. If 5 is gone, it starts at
    // 8.
    auto end = ends_.lower_bound(lastPolled_);
    for (size_t left = ends_.size(); left > 0; --left, ++end) {
      if (end == ends_.end()) end = ends_.begin();
      lastPolled_ = end->first;
      std::optional<WireEvent> event = Take(end->first, end->second);
      if (!event) continue;
      // Forgetting erases the entry that `end` points to, so the loop must not go on after it.
      if (event->kind == WireEvent::Kind::Closed || event->kind == WireEvent::Kind::Lost)
        Forget(event->peer);
      return event;
    }
    lastPolled_ = 0;  // What arrives in one instant is taken oldest connection first.
    return std::nullopt;
  }

  void Flush() override {}
  double Now() const override { return network_->now; }

 private:
  struct End {
    Side& Near() const { return link->sides[side]; }
    Side& Far() const { return link->sides[1 - side]; }

    std::shared_ptr<Link> link;
    int side = 0;
  };

  void Post(const End& from, Parcel parcel, Delivery delivery = Delivery::Reliable) {
    const LinkQuality link = from.link->Quality();
    Side& to = from.Far();
    if (!to.open) return;
    double sent = Now();
    if (link.bytesPerSecond > 0) {
      // At 10000 bytes a second, 1000 bytes sent at time 5 on a link busy until 5.05 are through
      // at 5.15. A state that is then lost has still used up its share.
      sent = to.busyUntil = std::max(sent, to.busyUntil) +
                            static_cast<double>(parcel.packet.size()) / link.bytesPerSecond;
    }
    parcel.arrival = sent + link.delay + link.jitter * network_->Chance();
    if (delivery == Delivery::Unreliable) {
      if (link.cut || network_->Chance() < link.loss) return;
      parcel.owed = false;
    } else {
      // Each loss costs another round trip and the resend delay: 0.13 s for a delay of 0.05. The
      // cap lets the loop end even at a loss of 1.
      while (network_->Chance() < std::min(link.loss, 0.99))
        parcel.arrival += 2 * link.delay + kResendDelay;
    }
    if (parcel.owed) to.incomingBytes += parcel.packet.size();
    to.incoming.push_back(std::move(parcel));
  }

  std::optional<WireEvent> Take(PeerId id, const End& end) {
    Side& side = end.Near();
    const bool cut = end.link->Quality().cut;
    // An end that closes goes silent at once, while its last parcels are still under way. If they
    // take longer than the time-out, this side reports Lost instead of Closed.
    if (!cut && end.Far().open) side.lastHeard = Now();
    if (Now() - side.lastHeard > side.timeout) return WireEvent{WireEvent::Kind::Lost, id, {}};
    // Only the front is looked at, so a late parcel holds up those behind it.
    if (cut || side.incoming.empty() || side.incoming.front().arrival > Now()) return std::nullopt;
    Parcel parcel = std::move(side.incoming.front());
    side.incoming.pop_front();
    if (parcel.owed) side.incomingBytes -= parcel.packet.size();
    bytesReceived += parcel.packet.size();
    if (parcel.kind == WireEvent::Kind::Connected) side.timeout = kDefaultTimeout;
    return WireEvent{parcel.kind, id, std::move(parcel.packet), std::move(parcel.from)};
  }

  void Forget(PeerId peer) {
    // The peer must be in the map, as the callers have checked. The copy keeps the link alive
    // until the end of this method.
    const End end = ends_.extract(peer).mapped();
    end.Near().open = false;
    // Nothing on its way here will be taken now, so the other end is no longer owed it.
    end.Near().incoming.clear();
    end.Near().incomingBytes = 0;
    // The other end may go on using the link after this wire is destroyed, so it keeps a copy of
    // the quality instead of the pointer.
    if (end.link->dialler == this) {
      end.link->lastQuality = quality;
      end.link->dialler = nullptr;
    }
  }

  std::shared_ptr<MemoryNetwork::Shared> network_;
  std::string host_;
  std::map<PeerId, End> ends_;
  PeerId lastPolled_ = 0;
};

}  // namespace

MemoryNetwork::MemoryNetwork(uint32_t seed) : shared_(std::make_shared<Shared>()) {
  shared_->random.seed(seed);
}

std::unique_ptr<MemoryWire> MemoryNetwork::Listen(const Address& address) {
  auto wire = std::make_unique<Endpoint>(shared_, address.host);
  // A second listener on a port replaces the first for new dials; links already made stay with the
  // first.
  shared_->listeners[address.port] = wire.get();
  return wire;
}

std::unique_ptr<MemoryWire> MemoryNetwork::ForDialling(std::string host) {
  return std::make_unique<Endpoint>(shared_, std::move(host));
}

// Only moves the clock; parcels now due wait for their receiver's next poll.
void MemoryNetwork::Advance(double seconds) { shared_->now += seconds; }

double MemoryNetwork::Now() const { return shared_->now; }

}  // namespace tharn::rooms
