/*
 * Takes a digest or random bytes from libsodium into a buffer, then returns them as hexadecimal
 * text or as a plain 64-bit number.
 */
#include "base/crypto.h"

#include <fmt/format.h>
#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace tharn {
namespace {

void FillSecurely(void* buffer, size_t bytes) {
  // sodium_init returns 1 when the library is ready already, so it can run before each draw; only
  // a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("no secure random source");
  randombytes_buf(buffer, bytes);
}

std::string ToHex(const std::vector<unsigned char>& bytes) {
  // The width of two keeps leading zeros: byte 10 becomes 0a.
  return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}  // namespace

std::string Sha256Hex(std::string_view data) {
  std::vector<unsigned char> digest(crypto_hash_sha256_BYTES);
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(data.data()),
                     data.size());
  return ToHex(digest);
}

std::string SecureRandomHex(size_t bytes) {
  std::vector<unsigned char> value(bytes);
  FillSecurely(value.data(), bytes);
  return ToHex(value);
}

uint64_t SecureRandomNumber() {
  uint64_t value = 0;
  FillSecurely(&value, sizeof value);
  return value;
}

}  // namespace tharn
