// The digest that a client sends is its whole credential, so only a salted, slow hash of it is
// stored. Every request carries the digest, so the outcome of a successful check is remembered in
// memory.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "server/clock.h"

namespace tharn::server {

enum class HashCost { Real, ForTests };

// 64 lower-case hexadecimal characters.
bool IsDigest(std::string_view text);
// Blanks everything in a free text that could be a digest, in either case and whole or in groups.
std::string WithoutDigests(std::string text);

// Argon2id with a fresh salt.
std::string HashDigest(std::string_view digest, HashCost cost);

// Takes the slow step out of a request. The first attempt asks for a result and is ended by
// `Needed`; the work is then done where it holds up nobody, and the second attempt gets its answer.
class PasswordWork {
 public:
  struct Needed {};

  bool Matches(std::string_view digest, const std::string& hash);
  const std::string& HashOf(std::string_view digest);

  void Run(HashCost cost);

 private:
  void AwaitResultFor(std::string_view digest, const std::string& hash);

  std::string digest_;
  std::string hashToCheck_;  // empty when a new hash is wanted
  bool done_ = false;
  bool matches_ = false;
  std::string newHash_;
};

class VerifiedDigests {
 public:
  VerifiedDigests();

  void Remember(int accountId, std::string_view digest, std::string_view hash);
  bool Contains(int accountId, std::string_view digest, std::string_view hash) const;
  size_t Size() const { return fingerprints_.size(); }

 private:
  using Bytes = std::array<unsigned char, 32>;

  // Covers the hash too, so that a changed password ends what was remembered.
  Bytes Fingerprint(std::string_view digest, std::string_view hash) const;

  Bytes key_;
  std::unordered_map<int, Bytes> fingerprints_;
};

// After a few wrong passwords for an account, an address has to wait ever longer between tries.
// Other addresses are not affected, so that a stranger cannot lock the owner out.
class GuessThrottle {
 public:
  bool MustWait(int accountId, const std::string& address, Seconds now) const;
  void CountFailure(int accountId, const std::string& address, Seconds now);
  size_t Size() const { return failures_.size(); }

 private:
  struct Failures {
    int count = 0;
    Seconds last = 0;
  };

  std::map<std::pair<int, std::string>, Failures> failures_;
};

}  // namespace tharn::server
