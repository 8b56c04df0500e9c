#include "rooms/client/shared_clock.h"

#include <algorithm>

namespace tharn::rooms {
namespace {

constexpr size_t kSamples = 10;

}  // namespace

void SharedClock::AddSample(double sent, double serviceTime, double received) {
  samples_.push_back({serviceTime - received, serviceTime - sent});
  if (samples_.size() > kSamples) samples_.pop_front();

  // The quickest trip each way is the least disturbed, and the two need not belong to one ping.
  const double lowest = std::ranges::max(samples_, {}, &Sample::lowestOffset).lowestOffset;
  const double highest = std::ranges::min(samples_, {}, &Sample::highestOffset).highestOffset;
  offset_ = (lowest + highest) / 2;

  const double trip = received - sent;
  roundTrip_ = samples_.size() == 1 ? trip : roundTrip_ + (trip - roundTrip_) / 4;
}

bool SharedClock::IsSettled() const { return samples_.size() == kSamples; }

}  // namespace tharn::rooms
