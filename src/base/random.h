// A seeded random source that gives the same sequence on every machine. Not for secrets.
#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace tharn {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  // SplitMix64.
  uint64_t Next() {
    uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    return mixed ^ (mixed >> 31);
  }

  // From `min` up to but not including `limit`; `min` when that range is empty.
  int Int(int min, int limit) {
    if (limit <= min) return min;
    const auto span = static_cast<uint64_t>(int64_t{limit} - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
  }
  float Float(float min = 0, float max = 1) {
    return min + (max - min) * (static_cast<float>(Next() >> 40) / (1 << 24));
  }
  bool Chance(float probability) { return Float() < probability; }

  // Throws for an empty list.
  auto& Pick(auto& list) {
    if (std::empty(list)) throw std::out_of_range("nothing to pick from");
    return *std::next(std::begin(list), Int(0, static_cast<int>(std::size(list))));
  }
  void Shuffle(auto& list) {
    for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) {
      std::swap(list[i], list[Int(0, i + 1)]);
    }
  }

 private:
  uint64_t state_;
};

}  // namespace tharn
