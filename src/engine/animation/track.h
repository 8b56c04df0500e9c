// A value that changes over the course of a clip or of a particle's life.
#pragma once

#include <initializer_list>
#include <vector>

namespace tharn {

// How a value travels to its key from the one before.
enum class Ease { Linear, In, Out, InOut, Overshoot, Step };

float Eased(Ease ease, float t);

// `{{0, 1}, {0.2f, 1.4f, Ease::Out}, {1, 1}}`: keys in order, at shares of the whole from 0 to 1.
template <class T>
class Track {
 public:
  struct Key {
    float at;
    T value;
    Ease ease = Ease::Linear;
  };

  Track() = default;
  Track(std::initializer_list<Key> keys) : keys_(keys) {}

  bool Empty() const { return keys_.empty(); }

  T At(float share, T whenEmpty = {}) const {
    if (keys_.empty()) return whenEmpty;
    if (share <= keys_.front().at) return keys_.front().value;
    for (auto to = keys_.begin() + 1; to != keys_.end(); ++to) {
      if (share >= to->at) continue;
      const Key& from = to[-1];
      const float t = Eased(to->ease, (share - from.at) / (to->at - from.at));
      return from.value + (to->value - from.value) * t;
    }
    return keys_.back().value;
  }

 private:
  std::vector<Key> keys_;
};

}  // namespace tharn
