// A posted form. Every getter checks its field and throws a Refusal (400) that names it, so a
// handler only ever holds values of the type and range it asked for.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tharn::server {

class Form {
 public:
  static constexpr int kMin = std::numeric_limits<int>::min();
  static constexpr int kMax = std::numeric_limits<int>::max();
  static constexpr std::size_t kShortText = 128;

  explicit Form(std::string_view urlEncoded);

  // The client sends "nothing" as an empty value, so an empty field counts as missing everywhere.
  bool Has(std::string_view name) const { return !Raw(name).empty(); }

  std::string Text(std::string_view name, std::size_t maxBytes = kShortText) const;
  std::string TextOrEmpty(std::string_view name, std::size_t maxBytes = kShortText) const;
  // For free text that is better shortened than refused.
  std::string ClippedText(std::string_view name, std::size_t maxBytes) const;
  std::string OneOf(std::string_view name, std::initializer_list<std::string_view> choices) const;

  int Int(std::string_view name, int min = kMin, int max = kMax) const;
  int IntOr(std::string_view name, int fallback, int min = kMin, int max = kMax) const;
  float FloatOr(std::string_view name, float fallback, float min, float max) const;
  // "1" or "True", "0" or "False"; false when missing.
  bool Flag(std::string_view name) const;
  // Comma-separated; empty when missing.
  std::vector<int> Ints(std::string_view name, std::size_t maxCount) const;

 private:
  // Of a field that was sent twice, the last value counts.
  std::string_view Raw(std::string_view name) const;

  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace tharn::server
