// A map that keeps insertion order, and in which reading never inserts.
//
// It is a flat list searched from the front, which beats hashing at the game's sizes (tens of
// entries) and lets any comparable type serve as key or as probe.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tharn {

template <class Key, class Value>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) : entries_(entries) {}

  const Value* Find(const auto& key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  Value* Find(const auto& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
  bool Contains(const auto& key) const { return Find(key) != nullptr; }
  Value Get(const auto& key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : std::move(fallback);
  }
  // Throws for an absent key.
  const Value& At(const auto& key) const {
    if (const Value* value = Find(key)) return *value;
    throw std::out_of_range("no such key in the map");
  }
  Value& At(const auto& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

  // The key's value, added as zero or empty when absent: `totals.Ensure(name) += amount`.
  Value& Ensure(Key key) {
    if (Value* value = Find(key)) return *value;
    return entries_.emplace_back(std::move(key), Value{}).second;
  }
  // A key that is already there keeps its place.
  void Set(Key key, Value value) { Ensure(std::move(key)) = std::move(value); }
  bool Remove(const auto& key) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (entry->first != key) continue;
      entries_.erase(entry);
      return true;
    }
    return false;
  }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const Entry& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace tharn
