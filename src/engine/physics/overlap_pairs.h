// Finds the pairs among many boxes that overlap, for the contacts of a frame. A grid of cells that
// fits the usual box makes the cost grow with the number of boxes, where a tree query for each box
// grows faster and visits every pair twice. Boxes of kinds that never meet are not compared at all,
// so that a crowd that passes through itself costs what its members do and not what their pairs do.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/vec.h"

namespace tharn {

class OverlapPairs {
 public:
  static constexpr int kKinds = 32;
  // For each kind, a bit for every kind that it never meets; both ways, as in `ignored[a] >> b & 1`
  // equal to `ignored[b] >> a & 1`.
  using Ignored = std::array<uint32_t, kKinds>;

  // Each overlapping pair once, as indexes (i, j) with i < j, in no particular order. Touching
  // edges count as overlapping. `kinds`, when given, holds a kind below kKinds for each box, and
  // the pairs whose kinds ignore each other are left out.
  const std::vector<std::pair<int, int>>& Find(std::span<const Rect> boxes,
                                               std::span<const uint8_t> kinds = {},
                                               const Ignored& ignored = {});

 private:
  struct Entry {
    int64_t x, y;  // the cell
    int box;
    uint8_t kind;
  };

  float ChooseCellSide(std::span<const Rect> boxes);
  void SortIntoBuckets();
  void PairWithinBuckets(std::span<const Rect> boxes, const Ignored& ignored);
  void PairLargeWithAll(std::span<const Rect> boxes, std::span<const uint8_t> kinds,
                        const Ignored& ignored);

  float cell_ = 1;
  std::vector<float> sides_;
  std::vector<Entry> entries_, byKind_, sorted_;
  std::vector<int> bucketStarts_, filled_;
  std::vector<int> runEnds_;  // where the run of one kind that holds each sorted entry ends
  std::vector<int> large_;
  std::vector<bool> isLarge_;
  std::vector<std::pair<int, int>> pairs_;
};

}  // namespace tharn
