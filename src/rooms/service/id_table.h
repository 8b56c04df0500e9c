// Things by the id of their connection. Each is kept on the heap, where it stays while it is in the
// table, and found through one flat array of ids beside pointers, so that a lookup reads a slot or
// two next to each other, where a map of linked nodes reads a bucket, the node before and the node.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "rooms/protocol/wire.h"

namespace tharn::rooms {

template <class T>
class IdTable {
 public:
  size_t size() const { return size_; }

  // Null when the id is not in the table.
  T* Find(PeerId id) const {
    if (slots_.empty()) return nullptr;
    for (size_t at = Home(id);; at = Next(at)) {
      if (slots_[at].id == id) return slots_[at].item.get();
      if (slots_[at].id == 0) return nullptr;
    }
  }

  // The id is not in the table yet, and is not 0, which no connection has.
  T& Add(PeerId id, std::unique_ptr<T> item) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    size_t at = Home(id);
    while (slots_[at].id != 0) at = Next(at);
    slots_[at] = {id, std::move(item)};
    ++size_;
    return *slots_[at].item;
  }

  // What was there, if anything.
  std::unique_ptr<T> Remove(PeerId id) {
    if (slots_.empty()) return nullptr;
    size_t hole = Home(id);
    for (; slots_[hole].id != id; hole = Next(hole)) {
      if (slots_[hole].id == 0) return nullptr;
    }
    std::unique_ptr<T> removed = std::move(slots_[hole].item);
    slots_[hole] = {};
    --size_;
    // Those after the hole that would be found past it move into it, so that no search stops
    // short at an empty slot.
    for (size_t at = Next(hole); slots_[at].id != 0; at = Next(at)) {
      const size_t home = Home(slots_[at].id);
      const bool pastHole = hole <= at ? home <= hole || home > at : home <= hole && home > at;
      if (!pastHole) continue;
      slots_[hole] = std::move(slots_[at]);
      slots_[at] = {};
      hole = at;
    }
    return removed;
  }

  // In no particular order. The visit may not add or remove.
  void ForEach(auto&& visit) const {
    for (const Slot& slot : slots_) {
      if (slot.id != 0) visit(slot.id, *slot.item);
    }
  }

 private:
  struct Slot {
    PeerId id = 0;
    std::unique_ptr<T> item;
  };

  // Ids may differ only in a few of their bits, which the multiplication spreads over the top
  // ones, which are taken.
  size_t Home(PeerId id) const {
    return static_cast<size_t>((id * 0x9e3779b97f4a7c15ULL) >> (64 - bits_));
  }
  size_t Next(size_t at) const { return (at + 1) & (slots_.size() - 1); }

  void Grow() {
    const size_t count = std::max<size_t>(16, 2 * slots_.size());
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(count));
    bits_ = std::countr_zero(slots_.size());
    for (Slot& slot : old) {
      if (slot.id == 0) continue;
      size_t at = Home(slot.id);
      while (slots_[at].id != 0) at = Next(at);
      slots_[at] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
  int bits_ = 0;
};

}  // namespace tharn::rooms
