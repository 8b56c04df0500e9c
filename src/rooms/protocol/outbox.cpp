#include "rooms/protocol/outbox.h"

namespace tharn::rooms {
namespace {

constexpr size_t kBatchBytes = 16 * 1024;
// What a peer keeps between batches, so that a busy one's batches reuse one buffer. Thousands of
// idle peers should not each keep their largest batch.
constexpr size_t kKeptBytes = 1024;

}  // namespace

bool Outbox::Send(ByteSpan message, Delivery delivery) {
  if (message.empty()) return false;
  if (delivery == Delivery::Unreliable) {
    Flush();  // A state must not overtake the creation or the call that led to it.
    wire_->Send(peer_, message, delivery);
    return true;
  }
  const bool handed = waiting_.size() + message.size() > kBatchBytes && Flush();
  if (waiting_.capacity() == 0) waiting_.reserve(kKeptBytes);
  waiting_.insert(waiting_.end(), message.begin(), message.end());
  return handed;
}

bool Outbox::Flush() {
  if (waiting_.empty()) return false;
  wire_->Send(peer_, waiting_, Delivery::Reliable);
  if (waiting_.capacity() > kKeptBytes) {
    waiting_ = Bytes();
  } else {
    waiting_.clear();
  }
  return true;
}

}  // namespace tharn::rooms
