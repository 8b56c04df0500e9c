// Finds the pairs among many boxes that overlap, for the contacts of a frame. A grid of cells that
// fits the usual box makes the cost grow with the number of boxes, where a tree query for each box
// grows faster and visits every pair twice.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "base/vec.h"

namespace tharn {

class OverlapPairs {
 public:
  // Each overlapping pair once, as indexes (i, j) with i < j, in no particular order. Touching
  // edges count as overlapping.
  const std::vector<std::pair<int, int>>& Find(std::span<const Rect> boxes);

 private:
  struct Entry {
    int64_t x, y;  // the cell
    int box;
  };

  float ChooseCellSide(std::span<const Rect> boxes);
  void SortIntoBuckets();
  void PairWithinBuckets(std::span<const Rect> boxes);
  void PairLargeWithAll(std::span<const Rect> boxes);

  float cell_ = 1;
  std::vector<float> sides_;
  std::vector<Entry> entries_, sorted_;
  std::vector<int> bucketStarts_, filled_;
  std::vector<int> large_;
  std::vector<bool> isLarge_;
  std::vector<std::pair<int, int>> pairs_;
};

}  // namespace tharn
