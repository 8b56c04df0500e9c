// The typed values that travel through a room: call arguments, creation data, streamed state and
// properties.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/vec.h"

namespace tharn::rooms {

using Value = std::variant<bool, int, float, double, std::string, Vec2, Vec3>;
using Values = std::vector<Value>;

// False for NaN and the infinities, which no message may carry.
bool IsFinite(const Value& value);
bool IsFinite(const Values& values);

// The named values of a room or a player, in the order in which they were first set.
class Properties {
 public:
  using Entry = std::pair<std::string, Value>;

  Properties() = default;
  Properties(std::initializer_list<Entry> entries);

  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // Null when the key is absent.
  const Value* Find(std::string_view key) const;

  // `fallback` when the key is absent or holds another type.
  template <class T>
  T Get(std::string_view key, T fallback = {}) const {
    const T* value = std::get_if<T>(Find(key));
    return value ? *value : fallback;
  }

  void Set(std::string key, Value value);
  void Merge(const Properties& changes);

  bool operator==(const Properties&) const = default;

  size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// Whether the service would accept these: not too many, not too long, all finite.
bool WithinLimits(const Properties& properties);

}  // namespace tharn::rooms
