#include "rooms/protocol/udp_wire.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "rooms/protocol/carrier.h"
#include "rooms/protocol/datagrams.h"
#include "rooms/protocol/enet_wire.h"
#include "rooms/protocol/wakeup.h"

// The listener: one socket, read by one thread at a time, whose datagrams are passed to several
// threads that each run an ENet host of their own and send on that socket. A host, meaning an
// address, always goes to the same thread, so that ENet's bound on the connections of one host
// still holds, and the wire's user sees each peer's events in their order.

namespace tharn::rooms {
namespace {

using namespace udp;

constexpr size_t kMaxThreads = 64;
// Calls in one turn of reading, after which the reader passes the turn to any other thread that
// wants it.
constexpr int kMostBatches = 16;
// The reader lets datagrams gather for this long before each reading, however busy the rooms are,
// since each wake-up of a thread costs about as much as a datagram; only after a reading that took
// a full batch or more does it read again at once.
constexpr std::chrono::microseconds kGathering{1000};
// While fewer come than would fill a batch in that time, it lets them gather for as long as a batch
// takes to come, up to this: a reading and its rounds cost about as much as dozens of datagrams.
// While so few come that even this would gather less than a quarter of a batch, the cost does not
// matter, and it gathers for the shortest time.
constexpr std::chrono::microseconds kLongestGathering{4000};
// The pace counts what came over about this long, a lull as much as a busy spell.
constexpr double kPaceSeconds = 0.016;

class Listener final : public UdpWire, public CarrierHost {
 public:
  Listener(int socket, size_t threads, size_t maxPeersPerHost) : socket_(socket) {
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.sin_port);
    enet_time_get();  // ENet's clock starts on its first reading, which is better not raced for.
    for (size_t index = 0; index < threads; ++index) lanes_.push_back(std::make_unique<Lane>());
    reading_->passing.resize(threads);
    reading_->passed.resize(threads);
    try {
      for (size_t index = 0; index < threads; ++index) {
        const int copy = fcntl(socket_, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) throw std::runtime_error("cannot share the listener's socket");
        carriers_.push_back(std::make_unique<Carrier>(index, copy, maxPeersPerHost, *this));
      }
    } catch (...) {
      carriers_.clear();
      close(socket_);
      throw;
    }
    for (const auto& carrier : carriers_) carrier->Start();
    reader_ = std::jthread([this](const std::stop_token& stop) { Read(stop); });
  }

  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  ~Listener() override {
    reader_.request_stop();
    stopReading_.Raise();
    reader_.join();
    // All stop before any goes, since each passes datagrams to the others.
    for (const auto& carrier : carriers_) carrier->Stop();
    // Only now, since a round on a network thread may run the rooms, which stage orders, until its
    // thread has stopped.
    for (const auto& lane : lanes_) Discard(lane->staged);
    carriers_.clear();  // Each says goodbye to its peers.
    close(socket_);
  }

  // Called by the carriers' threads.
  void Hear(std::vector<Report>& reports, bool handle) override {
    bool handled = false;
    {
      const std::lock_guard lock(mutex_);
      std::ranges::move(reports, std::back_inserter(reported_));
      handled = static_cast<bool>(onArrival_);
    }
    reports.clear();
    if (!handle) return;
    // Set before, and never again, so it can be called without the lock.
    if (handled && onArrival_()) return;
    unhandled_ = true;
    heard_.Raise();
  }

  void Sent(size_t datagrams) override { sent_.fetch_add(datagrams, std::memory_order_relaxed); }

  Traffic Counted() const override {
    return {.sent = sent_.load(std::memory_order_relaxed),
            .read = read_.load(std::memory_order_relaxed)};
  }

  void HandleOnArrival(std::function<bool()> handle) override {
    const std::lock_guard lock(mutex_);
    onArrival_ = std::move(handle);
  }

  // Nobody dials from a listener.
  PeerId Dial(const Address& /*address*/) override {
    const std::lock_guard lock(endsMutex_);
    const PeerId id = ++failedDials_ << 8 | (kMaxThreads + 1);
    unanswered_.push_back(id);
    hasUnanswered_ = true;
    return id;
  }

  void Send(PeerId id, ByteSpan bytes, Delivery delivery) override {
    Lane* lane = LaneOf(id);
    if (!lane) return;
    const std::lock_guard lock(lane->mutex);
    const Connection* found = Find(*lane, id);
    if (!found) return;
    const Connection& connection = *found;
    lane->staged.push_back({.kind = Order::Kind::Send,
                            .peer = connection.peer,
                            .packet = EnetWire::MakePacket(bytes, delivery, connection.backlog),
                            .backlog = connection.backlog});
  }

  void Close(PeerId id) override { End(id, Order::Kind::Close); }
  // The carrier lets go of what the connection is owed as it takes the order, with the next flush,
  // and so it is not counted as closing.
  void Abandon(PeerId id) override { End(id, Order::Kind::Abandon); }

  void SetTimeout(PeerId id, double seconds) override {
    Lane* lane = LaneOf(id);
    if (!lane) return;
    const std::lock_guard lock(lane->mutex);
    const Connection* found = Find(*lane, id);
    if (!found) return;
    lane->staged.push_back(
        {.kind = Order::Kind::SetTimeout, .peer = found->peer, .seconds = seconds});
  }

  Gauge Backlog(PeerId id) const override {
    Lane* lane = LaneOf(id);
    if (!lane) return GaugeOfNothing();
    const std::lock_guard lock(lane->mutex);
    const Connection* found = Find(*lane, id);
    return found ? found->backlog : GaugeOfNothing();
  }

  // A closed connection's count falls to nothing once its carrier has let go of all it was sent,
  // whether taken or dropped with the peer.
  size_t Closing() override {
    const std::lock_guard lock(endsMutex_);
    return ClosingNow();
  }

  // With `endsMutex_`.
  size_t ClosingNow() {
    std::erase_if(owedOnClosing_, [](const EnetWire::Backlogged& owed) {
      return owed->load(std::memory_order_relaxed) == 0;
    });
    return owedOnClosing_.size();
  }

  std::optional<WireEvent> Poll() override {
    std::optional<WireEvent> event = Next();
    stoppedShort_ = event.has_value();
    return event;
  }

  // On a thread that runs carriers' rounds, the orders for one that sleeps wait for this thread
  // to run its round once the round at hand is over; the others are woken, unless in a round.
  void Flush() override {
    for (size_t thread = 0; thread < lanes_.size(); ++thread) {
      Lane& lane = *lanes_[thread];
      const std::lock_guard lock(lane.mutex);
      if (lane.staged.empty()) continue;
      Carrier& carrier = *carriers_[thread];
      const bool later = Later(carrier);
      carrier.Give(lane.staged, !later);
      if (later) tErrands->Add(carrier);
    }
  }

  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  int Port() const override { return port_; }

  void Wait(double seconds) override {
    Flush();
    heard_.Wait(seconds, [this] {
      if (stoppedShort_ || unhandled_.exchange(false)) return true;
      const std::lock_guard lock(mutex_);
      return !reported_.empty();
    });
  }

 private:
  std::optional<WireEvent> Next() {
    if (hasUnanswered_) {
      const std::lock_guard lock(endsMutex_);
      hasUnanswered_ = unanswered_.size() > 1;
      if (!unanswered_.empty()) {
        const PeerId id = unanswered_.front();
        unanswered_.erase(unanswered_.begin());
        return WireEvent{WireEvent::Kind::Lost, id, {}};
      }
    }
    for (;;) {
      if (next_ == reports_.size()) {
        reports_.clear();
        next_ = 0;
        {
          const std::lock_guard lock(mutex_);
          std::swap(reports_, reported_);
        }
        if (reports_.empty()) {
          Flush();
          return std::nullopt;
        }
        Enter();
      }
      Report& report = reports_[next_++];
      if (report.thread == kMaxThreads) continue;
      return std::move(report.event);
    }
  }

  // The connections that the reports begin and end go into the table, and out of it, taking each
  // carrier's lock once for a run of its reports. A report of a connection closed here is passed
  // over.
  void Enter() {
    std::unique_lock<std::mutex> lock;
    for (Report& report : reports_) {
      Lane& lane = *lanes_[report.thread];
      if (lock.mutex() != &lane.mutex) {
        if (lock) lock.unlock();
        lock = std::unique_lock(lane.mutex);
      }
      const PeerId id = report.event.peer << 8 | report.thread;
      if (report.event.kind == WireEvent::Kind::Connected) {
        // The place is free: its last connection was closed here, or its end was reported first.
        PlaceOf(lane, report.event.peer) = {id, report.thread, report.event.peer,
                                            std::move(report.backlog)};
      } else if (Connection* connection = Find(lane, id); !connection) {
        report.thread = kMaxThreads;  // Closed here since.
      } else if (report.event.kind != WireEvent::Kind::Received) {
        *connection = {};
      }
      report.event.peer = id;
    }
  }

  struct Connection {
    PeerId id = 0;  // The wire's; 0 while the place is free.
    size_t thread = 0;
    PeerId peer = 0;  // The carrier's.
    EnetWire::Backlogged backlog;
  };

  // What the wire's user gave for one carrier, and the connections it carries, by the carrier's
  // place for each, which is reused only after the connection is gone. The user sends and closes on
  // any thread, while another polls and another passes on what is staged as it goes to sleep.
  struct Lane {
    std::mutex mutex;
    std::vector<Connection> connections;
    std::vector<Order> staged;
  };

  // Nothing for a dial's.
  Lane* LaneOf(PeerId id) const {
    const size_t thread = id & 0xff;
    return thread < lanes_.size() ? lanes_[thread].get() : nullptr;
  }

  // With the lane's lock.
  static Connection& PlaceOf(Lane& lane, PeerId carriers) {
    const size_t place = EnetWire::PlaceOf(carriers);
    if (place >= lane.connections.size()) lane.connections.resize(place + 1);
    return lane.connections[place];
  }

  // Nothing for a connection that is gone. With the lane's lock.
  static Connection* Find(Lane& lane, PeerId id) {
    const size_t place = EnetWire::PlaceOf(id >> 8);
    std::vector<Connection>& places = lane.connections;
    return place < places.size() && places[place].id == id ? &places[place] : nullptr;
  }

  void End(PeerId id, Order::Kind kind) {
    EnetWire::Backlogged owed;
    if (Lane* lane = LaneOf(id)) {
      const std::lock_guard lock(lane->mutex);
      Connection* found = Find(*lane, id);
      if (!found) return;
      owed = std::move(found->backlog);
      lane->staged.push_back({.kind = kind, .peer = found->peer});
      *found = {};
    }
    const std::lock_guard lock(endsMutex_);
    std::erase(unanswered_, id);
    if (owed && kind == Order::Kind::Close) Owe(owed);
  }

  void Owe(const EnetWire::Backlogged& backlog) {
    if (backlog->load(std::memory_order_relaxed) == 0) return;
    // Those that are done go now and then, so that the list stays as long as those still owed.
    if (owedOnClosing_.size() == owedOnClosing_.capacity()) ClosingNow();
    owedOnClosing_.push_back(backlog);
  }

  // Whether the thread at hand is to run the carrier's round with its own rather than wake it. The
  // reader, which gathers what comes for all of them, also does so for those that space their
  // rounds; the network threads only for those that sleep, since a round run for what the rooms
  // answered costs a pass over its peers, which a busy one's next round makes anyway.
  bool Later(const Carrier& carrier) const {
    return tErrands && (carrier.IsAsleep() || (Gathers() && carrier.IsDozing()));
  }
  // Whether the thread at hand is the reader, and runs the rounds of the others together.
  bool Gathers() const { return tErrands == &errands_ && errands_.RunsTogether(); }

  // Addresses of one network differ in their last bits, which the mixing spreads over all bits.
  size_t ThreadOf(const sockaddr_in& from) const {
    uint32_t mixed = ntohl(from.sin_addr.s_addr);
    mixed = (mixed ^ (mixed >> 16)) * 0x7feb352d;
    mixed = (mixed ^ (mixed >> 15)) * 0x846ca68b;
    return (mixed ^ (mixed >> 16)) % carriers_.size();
  }

  // The reader sleeps on the socket for when the carriers are idle; each carrier also empties it at
  // the start of its rounds, so that the datagrams are read as long as any of these threads runs.
  // While datagrams keep coming, it reads them once in each gathering time rather than waiting on
  // the socket, which would wake it for the first of them.
  void Read(const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "rooms-reader");
    tErrands = &errands_;
    using Clock = std::chrono::steady_clock;
    size_t read = 0;
    Clock::time_point lastRead;
    Clock::time_point lastGathering = Clock::now();
    Clock::duration gathering = kGathering;
    double pace = 0;  // Datagrams a second.
    while (!stop.stop_requested()) {
      if (read == 0) {
        stopReading_.Wait(-1, [&] { return stop.stop_requested(); }, socket_);
        lastRead = Clock::now();
      }
      if (read < kBatch) std::this_thread::sleep_until(lastRead + gathering);
      lastRead = Clock::now();
      read = Drain(nullptr);
      // It runs the others' rounds together while it keeps up, its turn taking no longer than the
      // shortest gathering, and while all threads read no more than one thread can carry.
      const Clock::time_point now = Clock::now();
      const size_t readByAll = readSince_.exchange(0);
      const double gatherings =
          std::max(1.0, std::chrono::duration<double>(now - lastGathering) / kGathering);
      errands_.RunTogether(now - lastRead <= kGathering &&
                           static_cast<double>(readByAll) <=
                               static_cast<double>(Errands::kMostCarried) * gatherings);
      // The next gathering, by the pace at which all threads have read lately.
      const double elapsed = std::chrono::duration<double>(now - lastGathering).count();
      if (elapsed > 0) {
        const double weight = 1 - std::exp(-elapsed / kPaceSeconds);
        pace += weight * (static_cast<double>(readByAll) / elapsed - pace);
      }
      const double longest = std::chrono::duration<double>(kLongestGathering).count();
      const double forABatch = pace > 0 ? kBatch / pace : longest;
      gathering = pace * longest < kBatch / 4.0
                      ? kGathering
                      : std::clamp(std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(forABatch)),
                                   Clock::duration(kGathering), Clock::duration(kLongestGathering));
      lastGathering = now;
    }
  }

 public:
  // Reads what is waiting and passes it on, in the order read. For a carrier, only when no other
  // thread is reading; the reader waits its turn. Returns the number of datagrams read.
  //
  // A network thread that reads runs the rounds of the carriers that sleep after its own, which
  // saves a wake-up of another thread each time. The reader, while it gathers, runs the rounds of
  // those that sleep or space their rounds, together (carrier.h), unless it read more than it
  // would keep up with; otherwise it wakes them.
  size_t Drain(const Carrier* reading) override {
    std::unique_lock lock(readingMutex_, std::defer_lock);
    if (!reading) {
      lock.lock();
    } else if (!lock.try_lock()) {
      return 0;
    }
    Reading& at = *reading_;
    size_t read = 0;
    for (int received = kBatch, batches = 0; received == kBatch && batches < kMostBatches;
         ++batches) {
      for (int index = 0; index < kBatch; ++index) {
        at.pieces[index] = {at.buffers[index].data(), at.buffers[index].size()};
        at.messages[index] = {};
        at.messages[index].msg_hdr.msg_name = &at.senders[index];
        at.messages[index].msg_hdr.msg_namelen = sizeof at.senders[index];
        at.messages[index].msg_hdr.msg_iov = &at.pieces[index];
        at.messages[index].msg_hdr.msg_iovlen = 1;
      }
      received = recvmmsg(socket_, at.messages.data(), kBatch, MSG_DONTWAIT, nullptr);
      if (received > 0) read += static_cast<size_t>(received);
      for (int index = 0; index < received; ++index) {
        const msghdr& message = at.messages[index].msg_hdr;
        if ((message.msg_flags & MSG_TRUNC) != 0 || at.senders[index].sin_family != AF_INET)
          continue;
        at.passing[ThreadOf(at.senders[index])].Add(at.senders[index], at.buffers[index].data(),
                                                    at.messages[index].msg_len);
      }
      // The gathering reader decides by all that it read.
      for (size_t thread = 0; thread < at.passing.size(); ++thread) {
        if (at.passing[thread].entries.empty()) continue;
        Carrier& carrier = *carriers_[thread];
        const bool serve = reading ? &carrier != reading && Later(carrier) : Gathers();
        carrier.Pass(at.passing[thread], !serve && &carrier != reading);
        if (reading && serve) tErrands->Add(carrier);
        at.passed[thread] = !reading && serve;
      }
    }
    readSince_ += read;
    read_.fetch_add(read, std::memory_order_relaxed);
    for (size_t thread = 0; thread < at.passed.size(); ++thread) {
      if (!at.passed[thread]) continue;
      at.passed[thread] = false;
      Carrier& carrier = *carriers_[thread];
      if (read <= Errands::kMostCarried && Later(carrier)) {
        tErrands->Add(carrier);
      } else {
        carrier.Wake();
      }
    }
    lock.unlock();
    if (!reading) errands_.Run();
    return read;
  }

 private:
  struct Reading {
    std::array<std::array<uint8_t, kMaxDatagramBytes>, kBatch> buffers;
    std::array<sockaddr_in, kBatch> senders{};
    std::array<iovec, kBatch> pieces{};
    std::array<mmsghdr, kBatch> messages{};
    std::vector<Datagrams> passing;  // By carrier.
    std::vector<bool> passed;        // By carrier, in this turn.
  };

  const int socket_;
  int port_ = 0;
  std::mutex readingMutex_;
  const std::unique_ptr<Reading> reading_ = std::make_unique<Reading>();
  std::vector<std::unique_ptr<Carrier>> carriers_;
  Errands errands_;                    // The reader's.
  std::atomic<size_t> readSince_ = 0;  // By all threads, since the reader's last turn.
  std::atomic<uint64_t> read_ = 0;
  std::atomic<uint64_t> sent_ = 0;
  Wakeup stopReading_;
  std::jthread reader_;

  // Of the carriers' threads and this one.
  std::mutex mutex_;
  std::vector<Report> reported_;
  std::function<bool()> onArrival_;
  Wakeup heard_;
  // Whether the last poll, on whichever thread, returned an event, so that its user may have
  // stopped before the end of what had come. A round on a network thread that stops short raises
  // the wire's own thread, which need not be waiting yet; its wait then ends at once.
  std::atomic<bool> stoppedShort_ = false;
  // Whether a network thread left something for the wire's own thread since it last looked. A
  // raise finds that thread only while it waits; this is seen by the wait that comes after.
  std::atomic<bool> unhandled_ = false;

  // Of the thread that polls the wire.
  std::vector<Report> reports_;
  size_t next_ = 0;
  std::vector<std::unique_ptr<Lane>> lanes_;  // By carrier.
  // Of the connections closed here, those that may still be owed something, and the dials.
  std::mutex endsMutex_;
  std::vector<EnetWire::Backlogged> owedOnClosing_;
  PeerId failedDials_ = 0;
  std::vector<PeerId> unanswered_;
  std::atomic<bool> hasUnanswered_ = false;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

int Bind(const ENetAddress& address) {
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket < 0) throw std::runtime_error("no UDP socket");
  sockaddr_in bound{.sin_family = AF_INET,
                    .sin_port = htons(address.port),
                    .sin_addr = {address.host},
                    .sin_zero = {}};
  if (bind(socket, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0) {
    close(socket);
    throw std::runtime_error(fmt::format("cannot open UDP port {}", address.port));
  }
  setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &kBufferBytes, sizeof kBufferBytes);
  setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kBufferBytes, sizeof kBufferBytes);
  return socket;
}

}  // namespace

std::unique_ptr<UdpWire> UdpWire::Listen(const Address& address, size_t maxPeersPerHost,
                                         size_t threads) {
  const std::optional<ENetAddress> resolved = Resolve(address);
  if (!resolved)
    throw std::runtime_error(fmt::format("cannot listen on {}:{}", address.host, address.port));
  if (threads == 0) return std::make_unique<EnetWire>(&*resolved, true, kMaxPeers, maxPeersPerHost);
  // Without this program's reading function ENet's hosts would all read the shared socket.
  if (!ReadsByWayOfThisProgram())
    throw std::runtime_error("ENet does not read by way of this program");
  return std::make_unique<Listener>(Bind(*resolved), std::min(threads, kMaxThreads),
                                    maxPeersPerHost);
}

std::unique_ptr<UdpWire> UdpWire::ForDialling(int maxPeers, const std::string& fromHost) {
  const auto peers = static_cast<size_t>(maxPeers);
  if (fromHost.empty()) return std::make_unique<EnetWire>(nullptr, false, peers, peers);
  const std::optional<ENetAddress> resolved = Resolve({.host = fromHost});
  if (!resolved) throw std::runtime_error(fmt::format("cannot dial from {}", fromHost));
  return std::make_unique<EnetWire>(&*resolved, false, peers, peers);
}

}  // namespace tharn::rooms
