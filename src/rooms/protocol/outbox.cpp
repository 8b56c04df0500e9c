#include "rooms/protocol/outbox.h"

namespace tharn::rooms {
namespace {

constexpr size_t kBatchBytes = 16 * 1024;

}  // namespace

void Outbox::Send(ByteSpan message, Delivery delivery) {
  if (message.empty()) return;
  if (delivery == Delivery::Unreliable) {
    Flush();  // A state must not overtake the creation or the call that led to it.
    wire_->Send(peer_, message, delivery);
    return;
  }
  if (waiting_.size() + message.size() > kBatchBytes) Flush();
  waiting_.insert(waiting_.end(), message.begin(), message.end());
}

void Outbox::Flush() {
  if (waiting_.empty()) return;
  wire_->Send(peer_, waiting_, Delivery::Reliable);
  waiting_ = Bytes();  // Thousands of idle peers should not each keep their largest batch.
}

}  // namespace tharn::rooms
