// Digests and unguessable values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tharn {

// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view data);

// Both draw from the system's secure random source.
std::string SecureRandomHex(size_t bytes);
uint64_t SecureRandomNumber();

}  // namespace tharn
