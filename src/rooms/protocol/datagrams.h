// What the threads of a UDP listener read and send in place of ENet's own socket calls: the
// listener's reader passes each thread the datagrams of its hosts, and each thread's round holds
// what it sends until its end, to send it in batches.
#pragma once

#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rooms/protocol/wire.h"

namespace tharn::rooms::udp {

// Datagrams read or sent in one call.
constexpr int kBatch = 64;
// ENet sends no datagram larger; a larger one is junk.
constexpr size_t kMaxDatagramBytes = ENET_PROTOCOL_MAXIMUM_MTU;
// The kernel counts about a kilobyte for each small datagram waiting, so this holds a few
// milliseconds of thousands of busy rooms. More would not help: ENet resends what is not
// acknowledged within a few round trips, which on a fast network are short, so datagrams that
// wait longer are sent again, and the traffic only grows.
constexpr int kBufferBytes = 4 * 1024 * 1024;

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

  // What the socket refuses is dropped, as it would have dropped it. Returns the datagrams it took.
  size_t Send(int socket);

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

class Screen;

// What the ENet host of the thread at hand reads in place of its socket, and where it sends.
struct Inflow {
  ENetSocket socket = -1;
  Datagrams* datagrams = nullptr;
  Outflow* outflow = nullptr;
  Screen* screen = nullptr;
};
// Set by a listener's thread for the rounds it runs.
extern thread_local Inflow tInflow;

// In each service call ENet passes over all of a host's peers before it reads and again after it
// has read, which with hundreds of connections on a listener's thread is a large share of what its
// rounds cost. While a screen stands in such a round, ENet is shown the peers from each datagram that it
// reads until a read finds nothing more, and so only while it takes that datagram in: a call that
// starts hidden makes no pass over them, and one that starts shown makes one, the first. Elsewhere
// it does nothing.
class Screen {
 public:
  Screen(ENetHost* host, bool hidden);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  // By the reading function.
  void Show();
  void Hide();

 private:
  ENetHost* const host_;
  Screen* const outer_;
  size_t peerCount_ = 0;  // While hidden.
  bool hidden_ = false;
};

// Whether ENet reads by way of this program's function, which a listener with threads needs.
bool ReadsByWayOfThisProgram();

}  // namespace tharn::rooms::udp
