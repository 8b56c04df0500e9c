// The service's clock and the round trip to it, estimated from the last few pings.
#pragma once

#include <deque>

namespace tharn::rooms {

class SharedClock {
 public:
  // `sent` and `received` are on the local clock.
  void AddSample(double sent, double serviceTime, double received);
  // Keeps the estimates until the next sample.
  void Restart() { samples_.clear(); }

  bool IsSettled() const;
  double FromLocal(double localTime) const { return localTime + offset_; }
  double RoundTrip() const { return roundTrip_; }

 private:
  // The service read its clock between sending and receiving, which bounds the offset from both sides.
  struct Sample {
    double lowestOffset;
    double highestOffset;
  };

  std::deque<Sample> samples_;
  double offset_ = 0;
  double roundTrip_ = 0;
};

}  // namespace tharn::rooms
