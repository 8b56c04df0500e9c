#include "engine/physics/overlap_pairs.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tharn {
namespace {

constexpr float kSmallestCell = 1e-3f;
// A box that would lie in more cells than this is compared with every other box instead.
constexpr int64_t kMostCells = 16;

int64_t CellOf(float coordinate, float cell) {
  constexpr double kFarthest = 1e15;
  return static_cast<int64_t>(
      std::clamp(std::floor(double{coordinate} / cell), -kFarthest, kFarthest));
}

bool IsFinite(const Rect& box) {
  return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
         std::isfinite(box.max.y);
}

size_t BucketOf(int64_t x, int64_t y, size_t mask) {
  const auto hash = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15u ^
                    static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Fu;
  return (hash >> 29) & mask;
}

}  // namespace

const std::vector<std::pair<int, int>>& OverlapPairs::Find(std::span<const Rect> boxes) {
  pairs_.clear();
  entries_.clear();
  large_.clear();
  isLarge_.assign(boxes.size(), false);
  if (boxes.size() < 2) return pairs_;

  cell_ = ChooseCellSide(boxes);
  for (int box = 0; box < static_cast<int>(boxes.size()); ++box) {
    const Rect& bounds = boxes[box];
    if (!IsFinite(bounds)) continue;
    const int64_t left = CellOf(bounds.min.x, cell_), right = CellOf(bounds.max.x, cell_);
    const int64_t bottom = CellOf(bounds.min.y, cell_), top = CellOf(bounds.max.y, cell_);
    const int64_t columns = right - left + 1, rows = top - bottom + 1;
    if (columns > kMostCells || rows > kMostCells || columns * rows > kMostCells) {
      large_.push_back(box);
      isLarge_[box] = true;
      continue;
    }
    for (int64_t x = left; x <= right; ++x) {
      for (int64_t y = bottom; y <= top; ++y) entries_.push_back({x, y, box});
    }
  }
  SortIntoBuckets();
  PairWithinBuckets(boxes);
  PairLargeWithAll(boxes);
  return pairs_;
}

// Twice the side of a box larger than three in four, so that most boxes lie in one to four cells
// and many small ones do not leave the few large ones to be compared with all.
float OverlapPairs::ChooseCellSide(std::span<const Rect> boxes) {
  sides_.clear();
  for (const Rect& box : boxes) {
    if (IsFinite(box)) sides_.push_back(std::max(box.Width(), box.Height()));
  }
  if (sides_.empty()) return kSmallestCell;
  const auto large = sides_.begin() + sides_.size() * 3 / 4;
  std::ranges::nth_element(sides_, large);
  return std::isfinite(*large) ? std::max(2 * *large, kSmallestCell) : kSmallestCell;
}

// A counting sort by a hash of the cell: one bucket may hold several cells, but a cell is never
// split between buckets.
void OverlapPairs::SortIntoBuckets() {
  const size_t buckets = std::bit_ceil(std::max<size_t>(2 * entries_.size(), 2));
  bucketStarts_.assign(buckets + 1, 0);
  for (const Entry& entry : entries_) ++bucketStarts_[BucketOf(entry.x, entry.y, buckets - 1) + 1];
  for (size_t bucket = 0; bucket < buckets; ++bucket) {
    bucketStarts_[bucket + 1] += bucketStarts_[bucket];
  }
  sorted_.resize(entries_.size());
  filled_.assign(bucketStarts_.begin(), bucketStarts_.end() - 1);
  for (const Entry& entry : entries_) {
    sorted_[filled_[BucketOf(entry.x, entry.y, buckets - 1)]++] = entry;
  }
}

// Two boxes that overlap share the cell of the lower left corner of their overlap, and are paired
// only there.
void OverlapPairs::PairWithinBuckets(std::span<const Rect> boxes) {
  for (size_t bucket = 0; bucket + 1 < bucketStarts_.size(); ++bucket) {
    for (int i = bucketStarts_[bucket]; i < bucketStarts_[bucket + 1]; ++i) {
      const Entry& a = sorted_[i];
      for (int j = i + 1; j < bucketStarts_[bucket + 1]; ++j) {
        const Entry& b = sorted_[j];
        if (a.x != b.x || a.y != b.y || !boxes[a.box].Overlaps(boxes[b.box])) continue;
        const Vec2 corner{std::max(boxes[a.box].min.x, boxes[b.box].min.x),
                          std::max(boxes[a.box].min.y, boxes[b.box].min.y)};
        if (CellOf(corner.x, cell_) != a.x || CellOf(corner.y, cell_) != a.y) continue;
        pairs_.emplace_back(std::min(a.box, b.box), std::max(a.box, b.box));
      }
    }
  }
}

void OverlapPairs::PairLargeWithAll(std::span<const Rect> boxes) {
  for (const int large : large_) {
    for (int other = 0; other < static_cast<int>(boxes.size()); ++other) {
      if (other == large || (isLarge_[other] && other < large) || !IsFinite(boxes[other])) continue;
      if (boxes[large].Overlaps(boxes[other])) {
        pairs_.emplace_back(std::min(large, other), std::max(large, other));
      }
    }
  }
}

}  // namespace tharn
