/*
 * Checks values for NaN and infinities, and keeps properties as a flat list searched from the
 * front. The constructor and Merge both go through Set, which is what keeps each key to one entry.
 */
#include "rooms/protocol/value.h"

#include <algorithm>
#include <cmath>

#include "rooms/protocol/limits.h"

namespace tharn::rooms {
namespace {

// Visited with whichever type the value holds; a vector passes only if each of its components
// does.
struct FiniteTest {
  bool operator()(bool) const { return true; }
  bool operator()(int) const { return true; }
  bool operator()(const std::string&) const { return true; }
  bool operator()(float number) const { return std::isfinite(number); }
  bool operator()(double number) const { return std::isfinite(number); }
  bool operator()(Vec2 point) const { return std::isfinite(point.x) && std::isfinite(point.y); }
  bool operator()(Vec3 point) const {
    return (*this)(Vec2{point.x, point.y}) && std::isfinite(point.z);
  }
};

}  // namespace

bool IsFinite(const Value& value) { return std::visit(FiniteTest{}, value); }

bool IsFinite(const Values& values) {
  return std::ranges::all_of(values, [](const Value& value) { return IsFinite(value); });
}

Properties::Properties(std::initializer_list<Entry> entries) {
  for (const auto& [key, value] : entries) Set(key, value);
}

// The pointer leads into the list itself, so a Set that adds a key may leave it dangling.
const Value* Properties::Find(std::string_view key) const {
  const auto entry = std::ranges::find(entries_, key, &Entry::first);
  return entry == entries_.end() ? nullptr : &entry->second;
}

void Properties::Set(std::string key, Value value) {
  const auto entry = std::ranges::find(entries_, key, &Entry::first);
  if (entry == entries_.end()) {
    entries_.emplace_back(std::move(key), std::move(value));
  } else {
    // The entry keeps its place: a=1, b=2 with a set to 3 reads a=3, b=2. Equality compares this
    // order too.
    entry->second = std::move(value);
  }
}

// Keys absent from the changes stay as they are; nothing is removed.
void Properties::Merge(const Properties& changes) {
  for (const auto& [key, value] : changes) Set(key, value);
}

bool WithinLimits(const Properties& properties) {
  // The count comes first, so an overlong list is refused without a walk through it. Exactly at a
  // limit still passes.
  return properties.size() <= kMaxProperties &&
         std::ranges::all_of(properties, [](const Properties::Entry& entry) {
           const auto* text = std::get_if<std::string>(&entry.second);
           return entry.first.size() <= kMaxNameBytes && IsFinite(entry.second) &&
                  (!text || text->size() <= kMaxPropertyBytes);
         });
}

}  // namespace tharn::rooms
