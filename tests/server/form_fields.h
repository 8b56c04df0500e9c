// Writes forms as a client would post them.
#pragma once

#include <fmt/format.h>

#include <cctype>
#include <string>
#include <vector>

namespace tharn::server {

struct Field {
  Field(std::string name, const auto& value)
      : name(std::move(name)), value(fmt::format("{}", value)) {}

  std::string name;
  std::string value;
};
using Fields = std::vector<Field>;

inline std::string Encode(const Fields& fields) {
  std::string body;
  for (const Field& field : fields) {
    body += (body.empty() ? "" : "&") + field.name + "=";
    // Bytes are taken unsigned, since std::isalnum is undefined for negative values: "[{" becomes
    // %5B%7B. Names are written as they are, so they must need no escaping.
    for (const unsigned char byte : field.value) {
      body += std::isalnum(byte) ? std::string(1, byte) : fmt::format("%{:02X}", byte);
    }
  }
  return body;
}

}  // namespace tharn::server
