/*
 * Stands in for ENet's socket calls for receiving and sending, steered by the thread-local
 * tInflow. While that is set for a socket, ENet's reads take from datagrams already passed over
 * and its sends pile up in an Outflow, which Send later puts out in batches; other sockets go to
 * the library's functions. The reading function also works the Screen, if one stands, showing ENet
 * the host's peers on a datagram and hiding them when there is none.
 */
#include "rooms/protocol/datagrams.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

namespace tharn::rooms::udp {

thread_local Inflow tInflow;

size_t Outflow::Send(int socket) {
  size_t taken = 0;
  for (size_t first = 0; first < entries_.size();) {
    const size_t count = std::min<size_t>(entries_.size() - first, kBatch);
    for (size_t index = 0; index < count; ++index) {
      const Entry& entry = entries_[first + index];
      // ENet keeps the host in network order but the port in the machine's, so only the port is
      // converted.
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
    if (sent > 0) taken += static_cast<size_t>(sent);
    // An error means that the first of the batch failed, so that one is skipped to keep the loop
    // moving. Of 150, a call that takes 10 is followed by one from index 10, and if that fails, by
    // one from 11.
    first += sent > 0 ? static_cast<size_t>(sent) : 1;
  }
  bytes_.clear();
  entries_.clear();
  return taken;
}

namespace {

int TakeDatagram(Datagrams& datagrams, ENetAddress* address, ENetBuffer* buffers, size_t count) {
  if (datagrams.IsEmpty()) return 0;
  const Datagrams::Entry& entry = datagrams.entries[datagrams.next++];
  size_t copied = 0;
  for (ENetBuffer& buffer : std::span(buffers, count)) {
    // Fills the buffers in turn, 100 bytes into two of 64 as 64 and 36; what fits in none is lost,
    // since the entry is already used up.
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
}  // namespace tharn::rooms::udp

// ENet reads every datagram by way of this function, which this program supplies in place of the
// library's: for the listener's threads it hands over what the reading thread passed to them, and
// for every other host it is the library's own.
extern "C" int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers,
                                   size_t count) {
  using namespace tharn::rooms::udp;
  if (tInflow.datagrams && socket == tInflow.socket) {
    const int length = TakeDatagram(*tInflow.datagrams, address, buffers, count);
    if (Screen* screen = tInflow.screen) length > 0 ? screen->Show() : screen->Hide();
    return length;
  }
  // RTLD_NEXT finds the definition after this one, where a plain call would come back here.
  static const auto library = reinterpret_cast<Receive>(dlsym(RTLD_NEXT, "enet_socket_receive"));
  return library(socket, address, buffers, count);
}

// And sends by way of this one, which holds what a listener's thread sends in a round until the
// round's end.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address,
                                const ENetBuffer* buffers, size_t count) {
  using namespace tharn::rooms::udp;
  // Add copies the bytes, so ENet may reuse its buffers at once, and it counts them as sent before
  // the socket has seen them.
  if (tInflow.outflow && address && socket == tInflow.socket)
    return tInflow.outflow->Add(*address, buffers, count);
  static const auto library = reinterpret_cast<SendTo>(dlsym(RTLD_NEXT, "enet_socket_send"));
  return library(socket, address, buffers, count);
}

namespace tharn::rooms::udp {

// Without host_ the screen does nothing. outer_ relies on host_ being declared, and so set, before
// it.
Screen::Screen(ENetHost* host, bool hidden)
    : host_(tInflow.datagrams && host->socket == tInflow.socket ? host : nullptr),
      outer_(host_ ? std::exchange(tInflow.screen, this) : nullptr) {
  if (hidden) Hide();
}

Screen::~Screen() {
  if (!host_) return;
  Show();
  tInflow.screen = outer_;
}

void Screen::Show() {
  if (!hidden_) return;
  host_->peerCount = peerCount_;
  hidden_ = false;
}

void Screen::Hide() {
  // A second Hide would save the 0 as the real count, and Show could not bring the peers back.
  if (hidden_ || !host_) return;
  peerCount_ = host_->peerCount;
  host_->peerCount = 0;
  hidden_ = true;
}

bool ReadsByWayOfThisProgram() {
  return dlsym(RTLD_DEFAULT, "enet_socket_receive") ==
         reinterpret_cast<void*>(&enet_socket_receive);
}

}  // namespace tharn::rooms::udp
