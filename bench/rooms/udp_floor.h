// What this machine's kernel charges for the smallest datagrams on loopback, measured beside the
// figures of the service: no relay can deliver a message for less, so its goals are set against it.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "figure.h"

namespace tharn::rooms {

struct UdpFloor {
  double sendMicroseconds = 0;
  double receiveMicroseconds = 0;

  // A call relayed in a room of three is one datagram in and two out, for two delivered messages.
  double PerDeliveredMessage() const { return sendMicroseconds + receiveMicroseconds / 2; }
};

// Sends and receives 48-byte datagrams between two sockets of this thread, in batches that the
// receive buffer holds, and takes the fastest of a few rounds: the others are the neighbours'. Each
// send names its address and each receive asks for the sender's, as a socket serving many peers
// must.
inline UdpFloor MeasureUdpFloor() {
  constexpr int kBatch = 100;
  constexpr int kBatches = 50;
  constexpr int kRounds = 5;
  const int receiver = socket(AF_INET, SOCK_DGRAM, 0);
  const int sender = socket(AF_INET, SOCK_DGRAM, 0);
  if (receiver < 0 || sender < 0) throw std::runtime_error("no UDP sockets");
  const int buffer = 4 * 1024 * 1024;
  setsockopt(receiver, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  if (bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no loopback");
  std::array<char, 48> datagram{};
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

// Measured once for the whole program, and reported with it.
inline const UdpFloor& Floor() {
  static const UdpFloor floor = [] {
    const UdpFloor measured = MeasureUdpFloor();
    fmt::print(
        "\nthis machine's floor: a 48-byte UDP send {:.2f} µs, a receive {:.2f} µs on "
        "loopback, so {:.2f} µs per message relayed in a room of three\n",
        measured.sendMicroseconds, measured.receiveMicroseconds, measured.PerDeliveredMessage());
    return measured;
  }();
  return floor;
}

// The goal for the service's processor time per delivered message.
inline double PerMessageGoal() { return 1.5 * Floor().PerDeliveredMessage(); }

}  // namespace tharn::rooms
