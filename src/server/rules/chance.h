// Ways of drawing that the rules share.
#pragma once

#include <algorithm>
#include <vector>

#include "base/lists.h"
#include "base/random.h"

namespace tharn::server {

// An index, each as likely as its share of the weights.
int DrawWeighted(Random& random, const auto& weights) {
  float total = 0;
  for (const float weight : weights) total += weight;
  float left = random.Float(0, total);
  for (int index = 0; index < Count(weights); ++index) {
    left -= weights[index];
    if (left < 0) return index;
  }
  return 0;
}

// Up to `count` different elements. One that is listed twice is twice as likely.
template <class T>
std::vector<T> DrawDifferent(Random& random, std::vector<T> pool, int count) {
  std::vector<T> drawn;
  while (Count(drawn) < count && !pool.empty()) {
    drawn.push_back(random.Pick(pool));
    std::erase(pool, drawn.back());
  }
  return drawn;
}

}  // namespace tharn::server
