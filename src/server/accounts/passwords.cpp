/*
 * Recognises and blanks digests, hashes and checks them, and slows down guessing. PasswordWork
 * goes through a fixed cycle: Matches or HashOf throws Needed, Run computes, and the same call
 * repeated returns the result. VerifiedDigests remembers successes as keyed fingerprints, and
 * GuessThrottle counts failures by account and address. Both are held in memory, and it is up to
 * their callers to consult them.
 */
#include "server/accounts/passwords.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace tharn::server {
namespace {

constexpr std::size_t kDigestLength = 2 * crypto_hash_sha256_BYTES;
constexpr std::string_view kHexDigits = "0123456789abcdef";
// A digest that a person copies may be in capitals, or cut into groups, as fingerprints are written
// with colons. Two separators at most lie between groups, so that a digest spans fewer bytes than
// the shortest report keeps.
constexpr std::string_view kHexDigitsOfEitherCase = "0123456789abcdefABCDEF";
constexpr std::string_view kGroupSeparators = "- \t\r\n:._,";
constexpr std::size_t kMostSeparatorsBetweenGroups = 2;

constexpr int kFreeGuesses = 5;
constexpr int kMaxDoublings = 8;  // 256 seconds between tries
constexpr Seconds kFailuresForgottenAfter = kHour;

const unsigned char* Unsigned(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

bool IsDigest(std::string_view text) {
  return text.size() == kDigestLength &&
         text.find_first_not_of(kHexDigits) == std::string_view::npos;
}

std::string WithoutDigests(std::string text) {
  const auto isHex = [](char letter) {
    return kHexDigitsOfEitherCase.find(letter) != std::string_view::npos;
  };
  // Turns npos into the text's size, so that reaching the end still gives a usable position.
  const auto after = [&](std::string_view set, std::size_t from) {
    return std::min(text.find_first_not_of(set, from), text.size());
  };
  for (std::size_t start = text.find_first_of(kHexDigitsOfEitherCase); start < text.size();) {
    // The groups that follow one another, and how many digits they hold together.
    std::size_t digits = 0, end = start;
    // `end` stops behind the last digit of a group and `group` at the start of the next, so
    // separators after the last group stay outside the span.
    for (std::size_t group = start;;) {
      end = after(kHexDigitsOfEitherCase, group);
      digits += end - group;
      group = after(kGroupSeparators, end);
      if (group == end || group - end > kMostSeparatorsBetweenGroups || group == text.size() ||
          !isHex(text[group]))
        break;
    }
    // Thirty-two pairs joined by colons hold 64 digits and are starred with the colons kept, while
    // 63 digits stay as they are. One character replaces one, so positions remain valid.
    if (digits >= kDigestLength)
      std::replace_if(text.begin() + start, text.begin() + end, isHex, '*');
    start = text.find_first_of(kHexDigitsOfEitherCase, end);
  }
  return text;
}

std::string HashDigest(std::string_view digest, HashCost cost) {
  const bool real = cost == HashCost::Real;
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str_alg(hash.data(), digest.data(), digest.size(),
                            real ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                            real ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("Out of memory while hashing a password");
  }
  // The text ends at its first zero byte and contains the salt and the cost, so a later check
  // needs nothing else.
  return hash.data();
}

void PasswordWork::AwaitResultFor(std::string_view digest, const std::string& hash) {
  // One result is kept, for one pair of digest and hash. Asking about another pair drops it and
  // starts over.
  if (done_ && digest == digest_ && hash == hashToCheck_) return;
  digest_ = digest;
  hashToCheck_ = hash;
  done_ = false;
  throw Needed();
}

bool PasswordWork::Matches(std::string_view digest, const std::string& hash) {
  // Must not go further, since Run takes an empty hash as an order for a new one.
  if (hash.empty()) return false;
  AwaitResultFor(digest, hash);
  return matches_;
}

const std::string& PasswordWork::HashOf(std::string_view digest) {
  AwaitResultFor(digest, "");
  return newHash_;
}

void PasswordWork::Run(HashCost cost) {
  if (hashToCheck_.empty()) {
    newHash_ = HashDigest(digest_, cost);
  } else {
    // The cost is read from the stored hash here, so `cost` matters for new hashes alone.
    matches_ = crypto_pwhash_str_verify(hashToCheck_.c_str(), digest_.data(), digest_.size()) == 0;
  }
  done_ = true;
}

VerifiedDigests::VerifiedDigests() {
  // A positive result means that the library was already started. This has to come before the
  // random bytes are drawn.
  if (sodium_init() < 0) throw std::runtime_error("Cannot start libsodium");
  randombytes_buf(key_.data(), key_.size());
}

VerifiedDigests::Bytes VerifiedDigests::Fingerprint(std::string_view digest,
                                                    std::string_view hash) const {
  const std::string both = std::string(digest).append(hash);
  Bytes fingerprint{};
  crypto_generichash(fingerprint.data(), fingerprint.size(), Unsigned(both), both.size(),
                     key_.data(), key_.size());
  return fingerprint;
}

void VerifiedDigests::Remember(int accountId, std::string_view digest, std::string_view hash) {
  // An account has one fingerprint, and a new one replaces it.
  fingerprints_[accountId] = Fingerprint(digest, hash);
}

bool VerifiedDigests::Contains(int accountId, std::string_view digest,
                               std::string_view hash) const {
  const auto found = fingerprints_.find(accountId);
  // Compares all 32 bytes in constant time, so the duration does not tell how many of them agree.
  return found != fingerprints_.end() &&
         crypto_verify_32(found->second.data(), Fingerprint(digest, hash).data()) == 0;
}

bool GuessThrottle::MustWait(int accountId, const std::string& address, Seconds now) const {
  const auto found = failures_.find({accountId, address});
  if (found == failures_.end() || found->second.count < kFreeGuesses) return false;
  const auto& [count, last] = found->second;
  // Five failures mean a wait of 2 seconds, six mean 4, and twelve or more mean 256. Once the wait
  // has fully passed, the next try is allowed.
  return now < last + (Seconds{1} << std::min(count - kFreeGuesses + 1, kMaxDoublings));
}

// A success does not clear the count: the owner's own polling would hand fresh guesses to anybody
// behind the same router.
void GuessThrottle::CountFailure(int accountId, const std::string& address, Seconds now) {
  // Old entries of every account go first, so a failure after a longer quiet starts again at 1 and
  // the map does not keep addresses forever.
  std::erase_if(failures_, [&](const auto& entry) {
    return now - entry.second.last > kFailuresForgottenAfter;
  });
  Failures& failures = failures_[{accountId, address}];
  ++failures.count;
  failures.last = now;
}

}  // namespace tharn::server
