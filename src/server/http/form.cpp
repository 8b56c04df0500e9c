/*
 * Splits a URL-encoded body into decoded name and value pairs, once, in the constructor. The
 * getters then look a field up through Raw and check it on each call, and what fails a check ends
 * in Refuse. A missing field and an empty one look the same, since Raw gives an empty view for
 * both.
 */
#include "server/http/form.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "base/strings.h"
#include "server/http/message.h"

namespace tharn::server {
namespace {

// Bounds the memory of a form and also each lookup, which walks the fields one by one.
constexpr std::size_t kMaxFields = 1024;

[[noreturn]] void Refuse(std::string_view name, std::string_view problem) {
  throw Refusal(Status::BadRequest, fmt::format("The field \"{}\" {}.", name, problem));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Removes the text up to the separator from `rest` and returns it.
std::string_view Take(std::string_view& rest, char separator) {
  // Without a separator, find gives npos and the piece is all that is left. The min keeps the
  // removal in bounds: "a=1&b=2" gives "a=1" and leaves "b=2"; the next call takes 3 characters
  // and removes min(3, 4) = 3, leaving nothing.
  const std::string_view piece = rest.substr(0, rest.find(separator));
  rest.remove_prefix(std::min(rest.size(), piece.size() + 1));
  return piece;
}

// A report's loots come as JSON in which nearly every other character is escaped, so this is
// written for speed.
std::string Decode(std::string_view encoded) {
  // Decoding never lengthens the text, so one allocation is enough and `length` marks how much of
  // it is used.
  std::string text(encoded.size(), '\0');
  size_t length = 0;
  for (size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      // Both digits must lie inside the text, so "%4" at the end is refused. The second is read
      // only if the first was valid. "%2B" gives 2 and 11, and 2 << 4 | 11 is 43, a plus sign.
      const int high = i + 2 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
      const int low = high >= 0 ? HexDigit(encoded[i + 2]) : -1;
      Require(low >= 0, Status::BadRequest, "The form is not URL-encoded.");
      c = static_cast<char>(high << 4 | low);
      // Skips the two digits; a plus sign decoded here is not looked at again and so does not
      // become a space.
      i += 2;
    }
    text[length++] = c;
  }
  text.resize(length);
  return text;
}

}  // namespace

Form::Form(std::string_view urlEncoded) {
  while (!urlEncoded.empty()) {
    Require(fields_.size() < kMaxFields, Status::BadRequest, "The form has too many fields.");
    // Splitting comes before decoding, so an encoded "&" or "=" stays part of its value. Only the
    // first "=" divides: "a=b=c" is the field "a" with "b=c".
    std::string_view value = Take(urlEncoded, '&');
    const std::string_view name = Take(value, '=');
    fields_.emplace_back(Decode(name), Decode(value));
  }
}

std::string_view Form::Raw(std::string_view name) const {
  const auto found = std::find_if(fields_.rbegin(), fields_.rend(),
                                  [&](const auto& f) { return f.first == name; });
  // The view points into fields_ and is valid only as long as the form.
  return found == fields_.rend() ? std::string_view() : found->second;
}

std::string Form::Text(std::string_view name, std::size_t maxBytes) const {
  if (!Has(name)) Refuse(name, "is missing");
  return TextOrEmpty(name, maxBytes);
}

std::string Form::TextOrEmpty(std::string_view name, std::size_t maxBytes) const {
  // With longer values refused here, ClippedText has nothing left to cut.
  if (Raw(name).size() > maxBytes) Refuse(name, "is too long");
  return ClippedText(name, maxBytes);
}

std::string Form::ClippedText(std::string_view name, std::size_t maxBytes) const {
  // Clipping comes first, so only the part that is kept has to be valid text.
  const std::string_view text = ClipUtf8(Raw(name), maxBytes);
  if (!IsValidUtf8(text) || text.find('\0') != std::string_view::npos) Refuse(name, "is not text");
  return std::string(text);
}

std::string Form::OneOf(std::string_view name,
                        std::initializer_list<std::string_view> choices) const {
  std::string text = Text(name);
  if (std::ranges::find(choices, text) == choices.end()) Refuse(name, "has an unknown value");
  return text;
}

int Form::Int(std::string_view name, int min, int max) const {
  if (!Has(name)) Refuse(name, "is missing");
  const auto value = ParseInt(Raw(name));
  if (!value) Refuse(name, "is not a whole number");
  if (*value < min || *value > max) Refuse(name, "is out of range");
  return *value;
}

int Form::IntOr(std::string_view name, int fallback, int min, int max) const {
  // The fallback is not held to the range, so a caller may use a value outside it to mean
  // "missing".
  return Has(name) ? Int(name, min, max) : fallback;
}

float Form::FloatOr(std::string_view name, float fallback, float min, float max) const {
  if (!Has(name)) return fallback;
  const auto value = ParseNumber(Raw(name));
  if (!value) Refuse(name, "is not a number");
  if (*value < min || *value > max) Refuse(name, "is out of range");
  return *value;
}

bool Form::Flag(std::string_view name) const {
  // Needed before OneOf, which refuses a missing field.
  if (!Has(name)) return false;
  const std::string text = OneOf(name, {"0", "1", "False", "True"});
  return text == "1" || text == "True";
}

std::vector<int> Form::Ints(std::string_view name, std::size_t maxCount) const {
  std::vector<int> values;
  for (std::string_view rest = Raw(name); !rest.empty();) {
    const std::string_view piece = Take(rest, ',');
    // Stray commas are harmless: "3,,5," gives 3 and 5.
    if (piece.empty()) continue;
    const auto value = ParseInt(piece);
    if (!value) Refuse(name, "is not a list of whole numbers");
    if (values.size() == maxCount) Refuse(name, "is too long");
    values.push_back(*value);
  }
  return values;
}

}  // namespace tharn::server
