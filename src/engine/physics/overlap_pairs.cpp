#include "engine/physics/overlap_pairs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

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

const std::vector<std::pair<int, int>>& OverlapPairs::Find(std::span<const Rect> boxes,
                                                           std::span<const uint8_t> kinds,
                                                           const Ignored& ignored) {
  if (!kinds.empty() && kinds.size() != boxes.size())
    throw std::invalid_argument("A kind is needed for every box.");
  if (std::ranges::any_of(kinds, [](uint8_t kind) { return kind >= kKinds; }))
    throw std::out_of_range("A kind of box is out of range.");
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
    const uint8_t kind = kinds.empty() ? 0 : kinds[box];
    for (int64_t x = left; x <= right; ++x) {
      for (int64_t y = bottom; y <= top; ++y) entries_.push_back({x, y, box, kind});
    }
  }
  SortIntoBuckets();
  PairWithinBuckets(boxes, ignored);
  PairLargeWithAll(boxes, kinds, ignored);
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

// Two counting sorts, by kind and then by a hash of the cell, leave each bucket in runs of one
// kind. One bucket may hold several cells, but a cell is never split between buckets.
void OverlapPairs::SortIntoBuckets() {
  std::array<int, kKinds + 1> kindStarts{};
  for (const Entry& entry : entries_) ++kindStarts[entry.kind + 1];
  for (int kind = 0; kind < kKinds; ++kind) kindStarts[kind + 1] += kindStarts[kind];
  byKind_.resize(entries_.size());
  for (const Entry& entry : entries_) byKind_[kindStarts[entry.kind]++] = entry;

  const size_t buckets = std::bit_ceil(std::max<size_t>(2 * entries_.size(), 2));
  bucketStarts_.assign(buckets + 1, 0);
  for (const Entry& entry : byKind_) ++bucketStarts_[BucketOf(entry.x, entry.y, buckets - 1) + 1];
  for (size_t bucket = 0; bucket < buckets; ++bucket) {
    bucketStarts_[bucket + 1] += bucketStarts_[bucket];
  }
  sorted_.resize(byKind_.size());
  filled_.assign(bucketStarts_.begin(), bucketStarts_.end() - 1);
  for (const Entry& entry : byKind_) {
    sorted_[filled_[BucketOf(entry.x, entry.y, buckets - 1)]++] = entry;
  }

  runEnds_.resize(sorted_.size());
  for (size_t bucket = 0; bucket + 1 < bucketStarts_.size(); ++bucket) {
    const int end = bucketStarts_[bucket + 1];
    for (int i = end - 1; i >= bucketStarts_[bucket]; --i) {
      runEnds_[i] = i + 1 < end && sorted_[i + 1].kind == sorted_[i].kind ? runEnds_[i + 1] : i + 1;
    }
  }
}

// Two boxes that overlap share the cell of the lower left corner of their overlap, and are paired
// only there. A run of a kind that the box ignores is stepped over whole.
void OverlapPairs::PairWithinBuckets(std::span<const Rect> boxes, const Ignored& ignored) {
  for (size_t bucket = 0; bucket + 1 < bucketStarts_.size(); ++bucket) {
    const int end = bucketStarts_[bucket + 1];
    for (int i = bucketStarts_[bucket]; i < end; ++i) {
      const Entry& a = sorted_[i];
      const uint32_t ignores = ignored[a.kind];
      for (int j = i + 1; j < end; ++j) {
        const Entry& b = sorted_[j];
        if (ignores >> b.kind & 1) {
          j = runEnds_[j] - 1;
          continue;
        }
        if (a.x != b.x || a.y != b.y || !boxes[a.box].Overlaps(boxes[b.box])) continue;
        const Vec2 corner{std::max(boxes[a.box].min.x, boxes[b.box].min.x),
                          std::max(boxes[a.box].min.y, boxes[b.box].min.y)};
        if (CellOf(corner.x, cell_) != a.x || CellOf(corner.y, cell_) != a.y) continue;
        pairs_.emplace_back(std::min(a.box, b.box), std::max(a.box, b.box));
      }
    }
  }
}

void OverlapPairs::PairLargeWithAll(std::span<const Rect> boxes, std::span<const uint8_t> kinds,
                                    const Ignored& ignored) {
  const auto kindOf = [&](int box) { return kinds.empty() ? 0 : kinds[box]; };
  for (const int large : large_) {
    const uint32_t ignores = ignored[kindOf(large)];
    for (int other = 0; other < static_cast<int>(boxes.size()); ++other) {
      if (other == large || (isLarge_[other] && other < large) || !IsFinite(boxes[other])) continue;
      if (ignores >> kindOf(other) & 1) continue;
      if (boxes[large].Overlaps(boxes[other])) {
        pairs_.emplace_back(std::min(large, other), std::max(large, other));
      }
    }
  }
}

}  // namespace tharn
