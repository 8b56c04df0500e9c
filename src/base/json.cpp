#include "base/json.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "base/maths.h"
#include "base/strings.h"

namespace tharn {
namespace {

constexpr size_t kMaxDepth = 64;
const Json kNull;

// Builds the tree from the parser's events, whose names the library fixes. Values wait on one
// stack until their container closes, so that each container is allocated once.
class TreeBuilder {
 public:
  bool null() { return Add(Json::Kind::Null); }
  bool boolean(bool value) { return Add(Json::Kind::Bool, value); }
  bool number_integer(int64_t value) { return Add(Json::Kind::Number, static_cast<double>(value)); }
  bool number_unsigned(uint64_t value) {
    return Add(Json::Kind::Number, static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) { return Add(Json::Kind::Number, value); }
  bool string(std::string& value) {
    Add(Json::Kind::Text);
    values_.back().text = value;
    return true;
  }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool key(std::string& name) {
    key_ = name;
    return true;
  }
  bool start_object(size_t) { return Open(Json::Kind::Object); }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(Json::Kind::Array); }
  bool end_array() { return Close(); }
  bool parse_error(size_t, const std::string&, const std::exception& problem) {
    error = problem.what();
    return false;
  }

  std::optional<Json> Parse(std::string_view text, bool allowComments) {
    const auto format = nlohmann::json::input_format_t::json;
    if (!nlohmann::json::sax_parse(text, this, format, true, allowComments)) return std::nullopt;
    return std::move(values_.front());
  }

  std::string error = "JSON nested too deeply";

 private:
  bool Add(Json::Kind kind, double number = 0) {
    Json& value = values_.emplace_back();
    value.kind = kind;
    value.number = number;
    value.key.swap(key_);
    return true;
  }
  bool Open(Json::Kind kind) {
    open_.push_back(values_.size());
    return Add(kind) && open_.size() <= kMaxDepth;
  }
  bool Close() {
    const auto container = values_.begin() + static_cast<ptrdiff_t>(open_.back());
    open_.pop_back();
    container->items.assign(std::move_iterator(container + 1), std::move_iterator(values_.end()));
    values_.erase(container + 1, values_.end());
    return true;
  }

  std::vector<Json> values_;
  std::vector<size_t> open_;
  std::string key_;
};

template <class Number>
JsonWriter& WriteNumber(JsonWriter& out, Number value) {
  if (!std::isfinite(value)) return out.Raw("0");
  char buffer[32];
  return out.Raw({buffer, std::to_chars(buffer, std::end(buffer), value).ptr});
}

bool NeedsCare(char c) { return c < ' ' || c == '"' || c == '\\' || (c & 0x80) != 0; }

void AppendEscaped(std::string& out, std::string_view text) {
  // Going through the decoder replaces invalid bytes, which would spoil the whole document.
  for (const char c : EncodeUtf8(DecodeUtf8(text))) {
    if (c == '"' || c == '\\') {
      out += {'\\', c};
    } else if (static_cast<unsigned char>(c) < ' ') {
      out += fmt::format("\\u{:04x}", static_cast<int>(c));
    } else {
      out += c;
    }
  }
}

}  // namespace

std::optional<Json> Json::Parse(std::string_view text) { return TreeBuilder().Parse(text, false); }

Json Json::ParseCommented(std::string_view text) {
  TreeBuilder builder;
  auto json = builder.Parse(text, true);
  if (!json) throw std::runtime_error(builder.error);
  return std::move(*json);
}

const Json* Json::Find(std::string_view name) const {
  if (!IsObject()) return nullptr;
  for (const Json& member : items) {
    if (member.key == name) return &member;
  }
  return nullptr;
}

const Json& Json::operator[](std::string_view name) const {
  const Json* member = Find(name);
  return member ? *member : kNull;
}

const Json& Json::operator[](size_t index) const {
  return index < items.size() ? items[index] : kNull;
}

std::optional<double> Json::AsNumber() const {
  if (kind == Kind::Number || kind == Kind::Bool) return number;
  return kind == Kind::Text ? ParseNumber(text) : std::nullopt;
}

float Json::Float(float fallback) const {
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(Clamp(AsNumber().value_or(fallback), -kLargest, kLargest));
}

int Json::Int(int fallback) const { return ToInt(AsNumber().value_or(fallback)); }
bool Json::Bool(bool fallback) const { return AsNumber().value_or(fallback) != 0; }

std::string Json::Text(std::string_view fallback) const {
  switch (kind) {
    case Kind::Text:
      return text;
    case Kind::Number:
      return fmt::format("{}", number);
    case Kind::Bool:
      return number != 0 ? "true" : "false";
    default:
      return std::string(fallback);
  }
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  Value(name);
  out_ += ':';
  needsComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
  Raw("\"");
  if (std::none_of(text.begin(), text.end(), NeedsCare)) {
    out_ += text;
  } else {
    AppendEscaped(out_, text);
  }
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::Value(int64_t value) { return WriteNumber(*this, value); }
JsonWriter& JsonWriter::Value(float value) { return WriteNumber(*this, value); }
JsonWriter& JsonWriter::Value(double value) { return WriteNumber(*this, value); }

JsonWriter& JsonWriter::Raw(std::string_view json, bool endsValue) {
  if (needsComma_) out_ += ',';
  out_ += json;
  needsComma_ = endsValue;
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  out_ += bracket;
  needsComma_ = true;
  return *this;
}

}  // namespace tharn
