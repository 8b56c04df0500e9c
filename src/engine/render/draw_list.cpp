/*
 * Sorts triangles into batches by brush and keeps the painting order wherever things may overlap.
 * Add looks up the latest batch in the grid cells under the new bounds, joins or opens one no
 * earlier than that, and marks the cells with it. Reset sizes the grid, so it has to come before
 * the first Add.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace tharn {
namespace {

// Fine enough that the icons of a HUD row, a few pixels apart, do not seem to overlap and can
// share their batches; at 720 lines that saves seven of a heavy fight's sixty-odd calls.
constexpr int kGridRows = 180;

}  // namespace

void DrawList::Reset(int width, int height, Color background) {
  width_ = width;
  height_ = height;
  background_ = ToRgba(background.WithAlpha(1));
  used_ = 0;
  // 720 lines give cells of 4 pixels, 1440 give 8.
  cellSize_ = std::max(4, height / kGridRows);
  columns_ = width / cellSize_ + 1;
  rows_ = height / cellSize_ + 1;
  topBatch_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
}

void DrawList::Add(const Batch& triangles, const Rect& bounds) {
  const auto cell = [this](float pixel, int count) {
    // Bounds that reach off the screen count towards the cells at its edge.
    return Clamp(ToInt(pixel) / cellSize_, 0, count - 1);
  };
  const int left = cell(bounds.min.x, columns_), right = cell(bounds.max.x, columns_);
  const int top = cell(bounds.min.y, rows_), bottom = cell(bounds.max.y, rows_);

  int lowest = 0;
  for (int row = top; row <= bottom; ++row) {
    const int* cells = &topBatch_[row * columns_];
    for (int column = left; column <= right; ++column) lowest = std::max(lowest, cells[column]);
  }
  const std::size_t chosen = FirstBatchFrom(lowest, triangles.brush);
  for (int row = top; row <= bottom; ++row) {
    std::fill_n(&topBatch_[row * columns_ + left], right - left + 1, static_cast<int>(chosen));
  }

  Batch& batch = batches_[chosen];
  batch.covered += bounds.Width() * bounds.Height();
  const int first = static_cast<int>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), triangles.vertices.begin(), triangles.vertices.end());
  // Indices arrive counted from the part's own first vertex: with 4 vertices already here, 0 1 2
  // become 4 5 6.
  for (const int index : triangles.indices) batch.indices.push_back(first + index);
}

std::size_t DrawList::FirstBatchFrom(std::size_t lowest, Brush brush) {
  // The lowest batch itself will do, because triangles within a batch are drawn in index order.
  for (std::size_t i = lowest; i < used_; ++i) {
    if (batches_[i].brush == brush) return i;
  }
  if (used_ == batches_.size()) batches_.emplace_back();
  Batch& fresh = batches_[used_];
  fresh.brush = brush;
  fresh.covered = 0;
  fresh.vertices.clear();
  fresh.indices.clear();
  return used_++;
}

}  // namespace tharn
