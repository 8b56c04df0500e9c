// Free-form JSON: a tree to read and a writer. For structs with known fields see record.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tharn {

struct Json {
  enum class Kind : uint8_t { Null, Bool, Number, Text, Array, Object };

  // Nothing for malformed text, invalid UTF-8 or absurd nesting.
  static std::optional<Json> Parse(std::string_view text);
  // For files that people edit: comments are allowed, and a mistake throws with its position.
  static Json ParseCommented(std::string_view text);

  bool IsNull() const { return kind == Kind::Null; }
  bool IsArray() const { return kind == Kind::Array; }
  bool IsObject() const { return kind == Kind::Object; }

  const Json* Find(std::string_view name) const;
  // An absent member or element reads as null.
  const Json& operator[](std::string_view name) const;
  const Json& operator[](size_t index) const;

  // Numbers, booleans and numeric text.
  std::optional<double> AsNumber() const;
  float Float(float fallback = 0) const;
  int Int(int fallback = 0) const;
  bool Bool(bool fallback = false) const;
  // Text as it is; numbers and booleans as written in JSON.
  std::string Text(std::string_view fallback = {}) const;

  // The elements of an array, or the members of an object in the order written.
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  size_t size() const { return items.size(); }

  Kind kind = Kind::Null;
  double number = 0;  // also holds a boolean
  std::string key;    // when this is a member of an object
  std::string text;
  std::vector<Json> items;
};

// Writes compact JSON and puts in the commas: `out.BeginObject().Key("id").Value(7).EndObject()`.
class JsonWriter {
 public:
  JsonWriter() = default;
  // Makes room for a text of about that size at once.
  explicit JsonWriter(size_t expectedBytes) { out_.resize(expectedBytes); }

  JsonWriter& BeginObject() { return Raw("{", false); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Raw("[", false); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view name);

  JsonWriter& Value(std::string_view text);
  JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
  JsonWriter& Value(bool value) { return Raw(value ? "true" : "false"); }
  JsonWriter& Value(int value) { return Value(int64_t{value}); }
  JsonWriter& Value(int64_t value);
  // Infinities and NaN, which JSON lacks, are written as 0.
  JsonWriter& Value(float value);
  JsonWriter& Value(double value);
  JsonWriter& Null() { return Raw("null"); }
  // A value that is JSON already.
  JsonWriter& Raw(std::string_view json, bool endsValue = true) {
    return End(Copy(Start(json.size()), json), endsValue);
  }

  std::string Take() {
    out_.resize(used_);
    used_ = 0;
    return std::move(out_);
  }

 private:
  // Where the next `bytes` go after the comma that they may need. A record writes thousands of
  // small pieces, so each is copied into room made beforehand rather than appended.
  char* Start(size_t bytes) {
    if (out_.size() - used_ <= bytes) Grow(bytes + 1);
    char* at = out_.data() + used_;
    if (needsComma_) *at++ = ',';
    return at;
  }
  static char* Copy(char* at, std::string_view text) {
    if (!text.empty()) std::memcpy(at, text.data(), text.size());  // an empty view may be null
    return at + text.size();
  }
  JsonWriter& End(char* at, bool endsValue) {
    used_ = static_cast<size_t>(at - out_.data());
    needsComma_ = endsValue;
    return *this;
  }
  void Grow(size_t bytes);
  JsonWriter& Close(char bracket);

  std::string out_;  // the text so far, then the room made for more
  size_t used_ = 0;
  bool needsComma_ = false;
};

}  // namespace tharn
