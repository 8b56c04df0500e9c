#include "rooms/protocol/udp_wire.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

#include "rooms/protocol/enet_wire.h"

// The listener: one socket, read by one thread at a time, whose datagrams are passed to several
// threads that each run an ENet host of their own and send on that socket. A host, meaning an
// address, always goes to the same thread, so that ENet's bound on the connections of one host
// still holds, and the wire's user sees each peer's events in their order.

namespace tharn::rooms {
namespace {

constexpr size_t kMaxThreads = 64;
// Datagrams read in one call, and calls in one turn of reading, after which the reader passes the
// turn to any other thread that wants it.
constexpr int kBatch = 64;
constexpr int kMostBatches = 16;
// ENet sends no datagram larger; a larger one is junk.
constexpr size_t kMaxDatagramBytes = ENET_PROTOCOL_MAXIMUM_MTU;
// The kernel counts about a kilobyte for each small datagram waiting, so this holds a few
// milliseconds of thousands of busy rooms. More would not help: ENet resends what is not
// acknowledged within a few round trips, which on a fast network are short, so datagrams that
// wait longer are sent again, and the traffic only grows.
constexpr int kBufferBytes = 4 * 1024 * 1024;
// Of what is read and waits for one carrier: what the socket would have held.
constexpr size_t kMaxWaitingBytes = kBufferBytes;
// Each thread serves its host at least this often, for resends, keep-alives and time-outs.
constexpr double kServeInterval = 0.01;
// A round passes over all of a host's peers a few times, and each wake-up of a thread costs about
// as much as a datagram, so while the service is not busy the reader lets datagrams gather for
// this long before it reads them and carries them, and a network thread spaces its rounds by the
// shorter time.
constexpr std::chrono::microseconds kGathering{1000};
constexpr std::chrono::microseconds kSpacing{250};

// Datagrams passed to one thread, oldest first.
struct Datagrams {
  struct Entry {
    ENetAddress from;
    size_t offset;
    size_t length;
  };

  bool IsEmpty() const { return next == entries.size(); }
  size_t Footprint() const { return bytes.size() + entries.size() * sizeof(Entry); }
  void Add(const sockaddr_in& from, const uint8_t* data, size_t length) {
    entries.push_back({{from.sin_addr.s_addr, ntohs(from.sin_port)}, bytes.size(), length});
    bytes.insert(bytes.end(), data, data + length);
  }
  void Clear() {
    bytes.clear();
    entries.clear();
    next = 0;
  }

  Bytes bytes;
  std::vector<Entry> entries;
  size_t next = 0;
};

// What a round sends, held until its end and then sent a batch to a call (sendmmsg), since each
// call costs about as much again as the datagram itself.
class Outflow {
 public:
  int Add(const ENetAddress& to, const ENetBuffer* buffers, size_t count) {
    const size_t offset = bytes_.size();
    for (const ENetBuffer& buffer : std::span(buffers, count)) {
      const auto* data = static_cast<const uint8_t*>(buffer.data);
      bytes_.insert(bytes_.end(), data, data + buffer.dataLength);
    }
    entries_.push_back({to, offset, bytes_.size() - offset});
    return static_cast<int>(bytes_.size() - offset);
  }

  // What the socket refuses is dropped, as it would have dropped it.
  void Send(int socket) {
    for (size_t first = 0; first < entries_.size();) {
      const size_t count = std::min<size_t>(entries_.size() - first, kBatch);
      for (size_t index = 0; index < count; ++index) {
        const Entry& entry = entries_[first + index];
        to_[index] = {.sin_family = AF_INET,
                      .sin_port = ENET_HOST_TO_NET_16(entry.to.port),
                      .sin_addr = {entry.to.host},
                      .sin_zero = {}};
        pieces_[index] = {bytes_.data() + entry.offset, entry.length};
        messages_[index] = {};
        messages_[index].msg_hdr.msg_name = &to_[index];
        messages_[index].msg_hdr.msg_namelen = sizeof to_[index];
        messages_[index].msg_hdr.msg_iov = &pieces_[index];
        messages_[index].msg_hdr.msg_iovlen = 1;
      }
      const int sent = sendmmsg(socket, messages_.data(), count, MSG_NOSIGNAL);
      first += sent > 0 ? static_cast<size_t>(sent) : 1;
    }
    bytes_.clear();
    entries_.clear();
  }

 private:
  struct Entry {
    ENetAddress to;
    size_t offset;
    size_t length;
  };

  Bytes bytes_;
  std::vector<Entry> entries_;
  std::array<sockaddr_in, kBatch> to_{};
  std::array<iovec, kBatch> pieces_{};
  std::array<mmsghdr, kBatch> messages_{};
};

// What the ENet host of the thread at hand reads in place of its socket, and where it sends.
struct Inflow {
  ENetSocket socket = -1;
  Datagrams* datagrams = nullptr;
  Outflow* outflow = nullptr;
};
thread_local Inflow tInflow;

int TakeDatagram(Datagrams& datagrams, ENetAddress* address, ENetBuffer* buffers, size_t count) {
  if (datagrams.IsEmpty()) return 0;
  const Datagrams::Entry& entry = datagrams.entries[datagrams.next++];
  size_t copied = 0;
  for (ENetBuffer& buffer : std::span(buffers, count)) {
    const size_t part = std::min(buffer.dataLength, entry.length - copied);
    std::memcpy(buffer.data, datagrams.bytes.data() + entry.offset + copied, part);
    copied += part;
  }
  if (address) *address = entry.from;
  return static_cast<int>(copied);
}

using Receive = int (*)(ENetSocket, ENetAddress*, ENetBuffer*, size_t);
using SendTo = int (*)(ENetSocket, const ENetAddress*, const ENetBuffer*, size_t);

}  // namespace
}  // namespace tharn::rooms

// ENet reads every datagram by way of this function, which this program supplies in place of the
// library's: for the listener's threads it hands over what the reading thread passed to them, and
// for every other host it is the library's own.
extern "C" int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers,
                                   size_t count) {
  using namespace tharn::rooms;
  if (tInflow.datagrams && socket == tInflow.socket)
    return TakeDatagram(*tInflow.datagrams, address, buffers, count);
  static const auto library = reinterpret_cast<Receive>(dlsym(RTLD_NEXT, "enet_socket_receive"));
  return library(socket, address, buffers, count);
}

// And sends by way of this one, which holds what a listener's thread sends in a round until the
// round's end.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address,
                                const ENetBuffer* buffers, size_t count) {
  using namespace tharn::rooms;
  if (tInflow.outflow && address && socket == tInflow.socket)
    return tInflow.outflow->Add(*address, buffers, count);
  static const auto library = reinterpret_cast<SendTo>(dlsym(RTLD_NEXT, "enet_socket_send"));
  return library(socket, address, buffers, count);
}

namespace tharn::rooms {
namespace {

// Wakes a thread that waits for work, and costs nothing while it is awake.
class Signal {
 public:
  Signal() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("no eventfd");
  }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() { close(fd_); }

  // Whether its thread sleeps in Wait, or is about to.
  bool IsWaiting() const { return waiting_.load(); }

  void Raise() {
    if (!waiting_.exchange(false)) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
  }

  // Until raised, or for that long (forever when negative), unless `ready` says there is work
  // already. Also ends when `readable` can be read.
  void Wait(double seconds, const auto& ready, int readable = -1) {
    waiting_.store(true);
    std::array<pollfd, 2> awaited{pollfd{.fd = fd_, .events = POLLIN, .revents = 0},
                                  pollfd{.fd = readable, .events = POLLIN, .revents = 0}};
    if (!ready()) {
      poll(awaited.data(), readable < 0 ? 1 : 2,
           seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds * 1000)));
    }
    waiting_.store(false);
    if ((awaited[0].revents & POLLIN) == 0) return;  // A raise that came too late wakes the next.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
  }

 private:
  int fd_;
  std::atomic<bool> waiting_ = false;
};

// What a carrier reports to the wire's user.
struct Report {
  size_t thread = 0;
  WireEvent event;
  EnetWire::Backlogged backlog;  // With Connected.
};

// What the wire's user asks of a carrier.
struct Order {
  enum class Kind { Send, Close, SetTimeout };
  Kind kind = Kind::Send;
  PeerId peer = 0;
  ENetPacket* packet = nullptr;
  EnetWire::Backlogged backlog;  // Keeps the packet's count alive.
  double seconds = 0;
};

void Discard(std::vector<Order>& orders) {
  for (Order& order : orders) {
    if (order.packet) enet_packet_destroy(order.packet);
  }
  orders.clear();
}

class Listener;

// One ENet host with a thread of its own, for the hosts whose datagrams are passed to it. Its
// rounds run on that thread, or on the reading thread when this one sleeps, which saves a wake-up.
class Carrier {
 public:
  Carrier(size_t index, ENetSocket socket, size_t maxPeersPerHost, Listener& listener)
      : index_(index), listener_(listener), wire_(socket, maxPeersPerHost) {}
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

  // From the wire's user. Leaves `orders` empty.
  void Give(std::vector<Order>& orders) {
    bool wake = false;
    {
      const std::lock_guard lock(mutex_);
      if (orders_.empty()) {
        std::swap(orders_, orders);
      } else {
        std::ranges::move(orders, std::back_inserter(orders_));
      }
      wake = !inRound_;
    }
    orders.clear();
    if (wake) signal_.Raise();
  }

  // Whether its thread sleeps for want of work, so that another may run its round instead.
  bool IsAsleep() const { return signal_.IsWaiting(); }

  // Runs a round here, unless another thread is at it. True when it did.
  bool TryServe() {
    const std::unique_lock turn(turn_, std::try_to_lock);
    if (!turn) return false;
    Round();
    return true;
  }

 private:
  void Run(const std::stop_token& stop);
  // With `turn_`.
  void Round();

  bool HasWork() {
    const std::lock_guard lock(mutex_);
    return stopping_ || !inbox_.entries.empty() || !orders_.empty();
  }

  void Carry(Order& order) {
    switch (order.kind) {
      case Order::Kind::Send:
        wire_.SendPacket(order.peer, std::exchange(order.packet, nullptr));
        break;
      case Order::Kind::Close:
        wire_.Close(order.peer);
        break;
      case Order::Kind::SetTimeout:
        wire_.SetTimeout(order.peer, order.seconds);
        break;
    }
  }

  const size_t index_;
  Listener& listener_;
  Signal signal_;
  std::jthread thread_;

  // Held by whichever thread runs a round.
  std::mutex turn_;
  EnetWire wire_;
  Datagrams taken_;
  Outflow sending_;
  std::vector<Order> carrying_;
  std::vector<Report> reports_;
  std::atomic<std::chrono::steady_clock::rep> lastRound_ = 0;
  std::atomic<bool> idle_ = true;  // No connections, so nothing to serve until datagrams come.

  std::mutex mutex_;
  Datagrams inbox_;
  std::vector<Order> orders_;
  bool inRound_ = false;  // What comes meanwhile is taken at its end.
  bool stopping_ = false;
};

class Listener final : public UdpWire {
 public:
  Listener(int socket, size_t threads, size_t maxPeersPerHost) : socket_(socket) {
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.sin_port);
    enet_time_get();  // ENet's clock starts on its first reading, which is better not raced for.
    staged_.resize(threads);
    reading_->passing.resize(threads);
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
    for (std::vector<Order>& orders : staged_) Discard(orders);
    // All stop before any goes, since each passes datagrams to the others.
    for (const auto& carrier : carriers_) carrier->Stop();
    carriers_.clear();  // Each says goodbye to its peers.
    close(socket_);
  }

  // Called by the carriers' threads.
  void Hear(std::vector<Report>& reports) {
    bool handled = false;
    {
      const std::lock_guard lock(mutex_);
      std::ranges::move(reports, std::back_inserter(reported_));
      handled = static_cast<bool>(onArrival_);
    }
    reports.clear();
    // Set before, and never again, so it can be called without the lock.
    if (!handled || !onArrival_()) heard_.Raise();
  }

  void HandleOnArrival(std::function<bool()> handle) override {
    const std::lock_guard lock(mutex_);
    onArrival_ = std::move(handle);
  }

  // Nobody dials from a listener.
  PeerId Dial(const Address& /*address*/) override {
    const PeerId id = ++failedDials_ << 8 | (kMaxThreads + 1);
    unanswered_.push_back(id);
    return id;
  }

  void Send(PeerId id, ByteSpan bytes, Delivery delivery) override {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    const Connection& connection = found->second;
    const std::lock_guard lock(stagedMutex_);
    staged_[connection.thread].push_back(
        {.kind = Order::Kind::Send,
         .peer = connection.peer,
         .packet = EnetWire::MakePacket(bytes, delivery, connection.backlog),
         .backlog = connection.backlog});
  }

  void Close(PeerId id) override {
    std::erase(unanswered_, id);
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    {
      const std::lock_guard lock(stagedMutex_);
      staged_[found->second.thread].push_back(
          {.kind = Order::Kind::Close, .peer = found->second.peer});
    }
    connections_.erase(found);
  }

  void SetTimeout(PeerId id, double seconds) override {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    const std::lock_guard lock(stagedMutex_);
    staged_[found->second.thread].push_back(
        {.kind = Order::Kind::SetTimeout, .peer = found->second.peer, .seconds = seconds});
  }

  size_t Backlog(PeerId id) const override {
    const auto found = connections_.find(id);
    return found == connections_.end() ? 0 : found->second.backlog->load(std::memory_order_relaxed);
  }

  std::optional<WireEvent> Poll() override {
    if (!unanswered_.empty()) {
      const PeerId id = unanswered_.front();
      unanswered_.erase(unanswered_.begin());
      return WireEvent{WireEvent::Kind::Lost, id, {}};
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
      }
      Report& report = reports_[next_++];
      const PeerId id = report.event.peer << 8 | report.thread;
      if (report.event.kind == WireEvent::Kind::Connected) {
        connections_[id] = {report.thread, report.event.peer, std::move(report.backlog)};
      } else if (!connections_.contains(id)) {
        continue;  // Closed here since.
      } else if (report.event.kind != WireEvent::Kind::Received) {
        connections_.erase(id);
      }
      report.event.peer = id;
      return std::move(report.event);
    }
  }

  void Flush() override {
    const std::lock_guard lock(stagedMutex_);
    for (size_t thread = 0; thread < staged_.size(); ++thread) {
      if (!staged_[thread].empty()) carriers_[thread]->Give(staged_[thread]);
    }
  }

  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  int Port() const override { return port_; }

  void Wait(double seconds) override {
    Flush();
    heard_.Wait(seconds, [this] {
      const std::lock_guard lock(mutex_);
      return !reported_.empty();
    });
  }

 private:
  struct Connection {
    size_t thread = 0;
    PeerId peer = 0;  // The carrier's.
    EnetWire::Backlogged backlog;
  };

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
    using Clock = std::chrono::steady_clock;
    size_t read = 0;
    Clock::time_point lastRead;
    while (!stop.stop_requested()) {
      if (read == 0) {
        stopReading_.Wait(-1, [&] { return stop.stop_requested(); }, socket_);
        lastRead = Clock::now();
      }
      if (read < kBatch) std::this_thread::sleep_until(lastRead + kGathering);
      lastRead = Clock::now();
      read = Drain(nullptr);
    }
  }

 public:
  // Reads what is waiting and passes it on, in the order read. For a carrier, only when no other
  // thread is reading; the reader waits its turn. Returns the number of datagrams read.
  //
  // When what came fits one batch, the reader carries it itself for each carrier that sleeps: while
  // the service is not busy that saves a wake-up of another thread for each gathering, and when it
  // is, the carriers' threads are awake and carry their own.
  size_t Drain(const Carrier* reading) {
    std::unique_lock lock(readingMutex_, std::defer_lock);
    if (!reading) {
      lock.lock();
    } else if (!lock.try_lock()) {
      return 0;
    }
    Reading& at = *reading_;
    std::array<Carrier*, kMaxThreads> served{};
    size_t servedCount = 0;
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
      const bool light = !reading && batches == 0 && received < kBatch;
      for (size_t thread = 0; thread < at.passing.size(); ++thread) {
        if (at.passing[thread].entries.empty()) continue;
        Carrier& carrier = *carriers_[thread];
        const bool serve = light && carrier.IsAsleep();
        carrier.Pass(at.passing[thread], !serve && &carrier != reading);
        if (serve) served[servedCount++] = &carrier;
      }
    }
    lock.unlock();
    for (Carrier* carrier : std::span(served.data(), servedCount)) {
      if (!carrier->TryServe()) carrier->Wake();
    }
    return read;
  }

 private:
  struct Reading {
    std::array<std::array<uint8_t, kMaxDatagramBytes>, kBatch> buffers;
    std::array<sockaddr_in, kBatch> senders{};
    std::array<iovec, kBatch> pieces{};
    std::array<mmsghdr, kBatch> messages{};
    std::vector<Datagrams> passing;  // By carrier.
  };

  const int socket_;
  int port_ = 0;
  std::mutex readingMutex_;
  const std::unique_ptr<Reading> reading_ = std::make_unique<Reading>();
  std::vector<std::unique_ptr<Carrier>> carriers_;
  Signal stopReading_;
  std::jthread reader_;

  // Of the carriers' threads and this one.
  std::mutex mutex_;
  std::vector<Report> reported_;
  std::function<bool()> onArrival_;
  Signal heard_;

  // Of the thread that uses the wire.
  std::vector<Report> reports_;
  size_t next_ = 0;
  std::unordered_map<PeerId, Connection> connections_;
  // By carrier. The rooms stage orders on whichever thread runs them, while the service's own
  // thread may pass on what is staged as it goes to sleep.
  std::mutex stagedMutex_;
  std::vector<std::vector<Order>> staged_;
  PeerId failedDials_ = 0;
  std::vector<PeerId> unanswered_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void Carrier::Run(const std::stop_token& stop) {
  pthread_setname_np(pthread_self(), fmt::format("rooms-net-{}", index_).c_str());
  using Clock = std::chrono::steady_clock;
  while (!stop.stop_requested()) {
    // The host is served at least every kServeInterval, by whichever thread; without connections
    // it has nothing to serve until something comes.
    const Clock::duration sinceRound =
        Clock::now().time_since_epoch() - Clock::duration(lastRound_);
    const double serveIn =
        std::chrono::duration<double>(std::chrono::duration<double>(kServeInterval) - sinceRound)
            .count();
    // A round on the reader's thread may bring the first connection meanwhile, which is due for
    // its keep-alives, resends and time-out from then on.
    const bool idle = idle_;
    signal_.Wait(idle ? -1 : std::max(0.0, serveIn), [&] { return HasWork() || (idle && !idle_); });
    const Clock::duration since = Clock::now().time_since_epoch() - Clock::duration(lastRound_);
    if (since < std::chrono::duration<double>(kServeInterval) && !HasWork()) continue;
    // The work of a busy host takes longer than the spacing.
    if (since < kSpacing) std::this_thread::sleep_for(kSpacing - since);
    listener_.Drain(this);
    const std::lock_guard turn(turn_);
    Round();
  }
}

void Carrier::Round() {
  const Inflow outer = std::exchange(tInflow, {wire_.Socket(), &taken_, &sending_});
  lastRound_ = std::chrono::steady_clock::now().time_since_epoch().count();
  taken_.Clear();
  {
    const std::lock_guard lock(mutex_);
    std::swap(taken_, inbox_);
    std::swap(carrying_, orders_);
    inRound_ = true;
  }
  for (Order& order : carrying_) Carry(order);
  carrying_.clear();
  do {
    while (std::optional<WireEvent> event = wire_.Poll()) {
      Report& report = reports_.emplace_back(Report{index_, std::move(*event), nullptr});
      if (report.event.kind == WireEvent::Kind::Connected)
        report.backlog = wire_.BacklogOf(report.event.peer);
    }
  } while (!taken_.IsEmpty());
  if (!reports_.empty()) {
    listener_.Hear(reports_);
    // What the rooms answered at once goes out in this round.
    {
      const std::lock_guard lock(mutex_);
      std::swap(carrying_, orders_);
    }
    if (!carrying_.empty()) {
      for (Order& order : carrying_) Carry(order);
      carrying_.clear();
      wire_.Flush();
    }
  }
  sending_.Send(wire_.Socket());
  const bool wasIdle = idle_.exchange(wire_.IsIdle());
  bool more = !idle_ && wasIdle;  // Its own thread then waits no longer than the serving interval.
  {
    const std::lock_guard lock(mutex_);
    inRound_ = false;
    more = more || !inbox_.entries.empty() || !orders_.empty();
  }
  tInflow = outer;
  if (more) signal_.Raise();
}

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
  if (dlsym(RTLD_DEFAULT, "enet_socket_receive") != reinterpret_cast<void*>(&enet_socket_receive))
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
