// Records: plain structs that list their fields once, and are read, written and copied by name.
//
//   struct ModData {
//     int id = 0;
//     std::string chosen;
//     THARN_RECORD(id, chosen)
//   };
//
// A field may be a bool, int, int64_t, float, double, string or record, or a vector, optional or
// string-keyed OrderedMap of those. A trailing underscore is not part of the JSON key (`delete_`).
//
// Reading ignores unknown keys, keeps what the record had for absent and null ones, accepts 0/1
// for booleans, numeric text for numbers and numbers for text, and fails on any other mismatch.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"

#define THARN_RECORD(...)                                                         \
  const ::tharn::RecordLayout& Layout() const {                                   \
    static const ::tharn::RecordLayout layout(this, #__VA_ARGS__, {__VA_ARGS__}); \
    return layout;                                                                \
  }

namespace tharn {

class RecordLayout;

template <class T>
concept Record = requires(const T& record) {
  { record.Layout() } -> std::same_as<const RecordLayout&>;
};

// Defaults::Omit leaves out fields that hold their default, which a reader fills in again.
enum class Defaults { Write, Omit };

bool ReadJson(const Json& json, bool& value);
bool ReadJson(const Json& json, int& value);
bool ReadJson(const Json& json, int64_t& value);
bool ReadJson(const Json& json, float& value);
bool ReadJson(const Json& json, double& value);
bool ReadJson(const Json& json, std::string& value);
template <Record T>
bool ReadJson(const Json& json, T& record);
template <class T>
bool ReadJson(const Json& json, std::vector<T>& list);
template <class T>
bool ReadJson(const Json& json, std::optional<T>& value);
template <class T>
bool ReadJson(const Json& json, OrderedMap<std::string, T>& map);

template <class T>
void WriteJson(JsonWriter& out, const T& value, Defaults defaults = Defaults::Write);

// What can be done with a field without knowing its type.
struct FieldType {
  bool (*read)(const Json&, void* field);
  void (*write)(JsonWriter&, const void* field, Defaults);
  void (*copy)(const void* from, void* to);
  bool (*isSame)(const void* field, const void* other);
};

// Lists and records are compared only as far as is cheap: empty ones are the same.
template <class T>
bool IsPlainlySame(const T& a, const T& b) {
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return a == b;
  } else if constexpr (requires { a.empty(); }) {
    return a.empty() && b.empty();
  } else if constexpr (requires { a.has_value(); }) {
    return !a && !b;
  } else {
    return false;
  }
}

template <class T>
inline constexpr FieldType kFieldType{
    [](const Json& json, void* field) { return ReadJson(json, *static_cast<T*>(field)); },
    [](JsonWriter& out, const void* field, Defaults defaults) {
      WriteJson(out, *static_cast<const T*>(field), defaults);
    },
    [](const void* from, void* to) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
    [](const void* field, const void* other) {
      return IsPlainlySame(*static_cast<const T*>(field), *static_cast<const T*>(other));
    }};

class RecordLayout {
 public:
  struct Member {
    template <class T>
    Member(const T& field) : address(&field), type(&kFieldType<T>) {}
    const void* address;
    const FieldType* type;
  };

  struct Field {
    const void* In(const void* record) const { return static_cast<const char*>(record) + offset; }
    void* In(void* record) const { return static_cast<char*>(record) + offset; }

    std::string_view name;
    ptrdiff_t offset;
    const FieldType* type;
    std::string key;  // the name in quotes with its colon, as it is written every time
  };

  RecordLayout(const void* record, std::string_view names, std::initializer_list<Member> members);

  const std::vector<Field>& Fields() const { return fields_; }
  const Field* Find(std::string_view name) const;
  bool Read(const Json& json, void* record) const;
  // With `blank`, a record as newly made, fields that equal its own are left out.
  void Write(JsonWriter& out, const void* record, const void* blank) const;

 private:
  std::vector<Field> fields_;
};

template <Record T>
bool ReadJson(const Json& json, T& record) {
  return record.Layout().Read(json, &record);
}

template <class T>
bool ReadJson(const Json& json, std::vector<T>& list) {
  if (!json.IsArray()) return false;
  list.clear();
  list.reserve(json.size());
  for (const Json& element : json) {
    if (!ReadJson(element, list.emplace_back())) return false;
  }
  return true;
}

template <class T>
bool ReadJson(const Json& json, std::optional<T>& value) {
  return ReadJson(json, value.emplace());
}

// Merges: keys that the JSON lacks keep their values.
template <class T>
bool ReadJson(const Json& json, OrderedMap<std::string, T>& map) {
  if (!json.IsObject()) return false;
  for (const Json& member : json) {
    if (!ReadJson(member, map.Ensure(member.key))) return false;
  }
  return true;
}

template <class T>
void WriteJson(JsonWriter& out, const T& value, Defaults defaults) {
  if constexpr (Record<T>) {
    static const T blank{};
    value.Layout().Write(out, &value, defaults == Defaults::Omit ? &blank : nullptr);
  } else if constexpr (requires { out.Value(value); }) {
    out.Value(value);
  } else if constexpr (requires { value.has_value(); }) {
    value ? WriteJson(out, *value, defaults) : static_cast<void>(out.Null());
  } else if constexpr (requires { value.Keys(); }) {
    out.BeginObject();
    for (const auto& [key, member] : value) WriteJson(out.Key(key), member, defaults);
    out.EndObject();
  } else {
    out.BeginArray();
    for (const auto& element : value) WriteJson(out, element, defaults);
    out.EndArray();
  }
}

// Nothing unless the text is a JSON object whose members fit the record.
template <Record T>
std::optional<T> FromJson(std::string_view text) {
  const std::optional<Json> json = Json::Parse(text);
  std::optional<T> record = T{};
  if (!json || !ReadJson(*json, *record)) record.reset();
  return record;
}

template <class T>
std::string ToJson(const T& value, Defaults defaults = Defaults::Write) {
  // The texts of one type are much of a size, so room is made for the last one and a little more.
  static std::atomic<size_t> lastSize = 0;
  const size_t expected = lastSize.load(std::memory_order_relaxed);
  JsonWriter out(expected + expected / 8);
  WriteJson(out, value, defaults);
  std::string text = out.Take();
  lastSize.store(text.size(), std::memory_order_relaxed);
  return text;
}

// Copies the listed fields whose names pass `wanted`.
template <Record T>
void CopyFields(const T& from, T& to, auto wanted) {
  for (const RecordLayout::Field& field : from.Layout().Fields()) {
    if (wanted(field.name)) field.type->copy(field.In(&from), field.In(&to));
  }
}

// The field of that name, or null when there is none of type `Value`.
template <class Value, Record T>
const Value* FieldByName(const T& record, std::string_view name) {
  const RecordLayout::Field* field = record.Layout().Find(name);
  if (!field || field->type != &kFieldType<Value>) return nullptr;
  return static_cast<const Value*>(field->In(&record));
}

}  // namespace tharn
