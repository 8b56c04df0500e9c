// What this machine's kernel charges for the smallest datagrams on loopback, measured beside the
// figures of the service: no relay can deliver a message for less, so its goals are set against it.
// The floor is a send and a receive that wake nobody. On loopback a send to a socket that a thread
// sleeps on also pays for waking that thread, which on a network the receiver's own machine pays;
// that dearer send is listed beside it.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "figure.h"

namespace tharn::rooms {

struct UdpFloor {
  double sendMicroseconds = 0;
  double receiveMicroseconds = 0;

  // A call relayed in a room of three is one datagram in and two out, for two delivered messages.
  double PerDeliveredMessage() const { return sendMicroseconds + receiveMicroseconds / 2; }
};

// The same datagrams sent one at a time to a socket that another thread sleeps on, as to players
// who wait on their sockets: the send pays for the delivery and the wake-up, the receive for the
// waiting thread's return.
inline UdpFloor MeasureUdpToAWaitingThread() {
  constexpr int kDatagrams = 5000;
  constexpr int kRounds = 3;
  const int receiver = socket(AF_INET, SOCK_DGRAM, 0);
  const int sender = socket(AF_INET, SOCK_DGRAM, 0);
  if (receiver < 0 || sender < 0) throw std::runtime_error("no UDP sockets");
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  if (bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no loopback");
  // What reading the thread's clock costs, which the timed sends must not include.
  double clock = 1e9;
  for (int index = 0; index < 1000; ++index) {
    const double start = CpuMilliseconds();
    clock = std::min(clock, CpuMilliseconds() - start);
  }
  UdpFloor best{1e9, 1e9};
  for (int round = 0; round < kRounds; ++round) {
    std::atomic<int> received = 0;
    double receiving = 0;
    std::thread waiter([&] {
      std::array<char, 64> datagram{};
      const double start = CpuMilliseconds();
      for (int index = 0; index < kDatagrams; ++index) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        recvfrom(receiver, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&from),
                 &fromLength);
        received.store(index + 1, std::memory_order_release);
      }
      receiving = CpuMilliseconds() - start;
    });
    const std::array<char, 48> datagram{};
    double sending = 0;
    for (int index = 0; index < kDatagrams; ++index) {
      // Until the waiter sleeps again, or as good as: a send to a thread that is awake is cheaper.
      while (received.load(std::memory_order_acquire) < index) std::this_thread::yield();
      std::this_thread::yield();
      const double start = CpuMilliseconds();
      sendto(sender, datagram.data(), datagram.size(), 0,
             reinterpret_cast<const sockaddr*>(&address), sizeof address);
      sending += CpuMilliseconds() - start - clock;
    }
    waiter.join();
    best.sendMicroseconds = std::min(best.sendMicroseconds, 1000 * sending / kDatagrams);
    best.receiveMicroseconds = std::min(best.receiveMicroseconds, 1000 * receiving / kDatagrams);
  }
  close(receiver);
  close(sender);
  return best;
}

// The floor: one thread sends a batch of 48-byte datagrams that the receive buffer holds, then reads
// it back, one call each, naming the address and asking for the sender's as a socket serving many
// peers must. The kernel's least for a send and a receive, without any wake-up. The fastest of a
// few rounds counts; the others are the neighbours'.
inline UdpFloor MeasureUdpWithoutWaiting() {
  constexpr int kBatch = 100;
  constexpr int kBatches = 50;
  constexpr int kRounds = 3;
  const int receiver = socket(AF_INET, SOCK_DGRAM, 0);
  const int sender = socket(AF_INET, SOCK_DGRAM, 0);
  if (receiver < 0 || sender < 0) throw std::runtime_error("no UDP sockets");
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  if (bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no loopback");
  const std::array<char, 48> datagram{};
  std::array<char, 64> received{};
  UdpFloor best{1e9, 1e9};
  for (int round = 0; round < kRounds; ++round) {
    double sending = 0;
    double receiving = 0;
    for (int batch = 0; batch < kBatches; ++batch) {
      double start = CpuMilliseconds();
      for (int index = 0; index < kBatch; ++index) {
        sendto(sender, datagram.data(), datagram.size(), 0,
               reinterpret_cast<const sockaddr*>(&address), sizeof address);
      }
      sending += CpuMilliseconds() - start;
      start = CpuMilliseconds();
      for (int index = 0; index < kBatch; ++index) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        recvfrom(receiver, received.data(), received.size(), 0, reinterpret_cast<sockaddr*>(&from),
                 &fromLength);
      }
      receiving += CpuMilliseconds() - start;
    }
    best.sendMicroseconds = std::min(best.sendMicroseconds, 1000 * sending / (kBatch * kBatches));
    best.receiveMicroseconds =
        std::min(best.receiveMicroseconds, 1000 * receiving / (kBatch * kBatches));
  }
  close(receiver);
  close(sender);
  return best;
}

// Measured once for the whole program, and reported among its figures, as what they are set
// against.
inline const UdpFloor& Floor() {
  static const UdpFloor floor = [] {
    const UdpFloor measured = MeasureUdpWithoutWaiting();
    ReportFigure("rooms: this machine's floor, a 48-byte UDP send on loopback",
                 measured.sendMicroseconds, "µs");
    ReportFigure("rooms: this machine's floor, a 48-byte UDP receive on loopback",
                 measured.receiveMicroseconds, "µs");
    ReportFigure("rooms: this machine's floor, per message relayed in a room of three",
                 measured.PerDeliveredMessage(), "µs");
    const UdpFloor waking = MeasureUdpToAWaitingThread();
    ReportFigure("rooms: the same, per message, to players who sleep on their sockets",
                 waking.PerDeliveredMessage(), "µs");
    return measured;
  }();
  return floor;
}

// The goal for the service's processor time per delivered message.
inline double PerMessageGoal() { return 1.5 * Floor().PerDeliveredMessage(); }

}  // namespace tharn::rooms
