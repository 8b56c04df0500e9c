// Finds out who is calling, before any handler runs.
#pragma once

#include "server/accounts/passwords.h"

namespace tharn::server {

struct Call;
struct Credentials;

class Authenticator {
 public:
  // Fills in the call's account, character and digest, or throws a Refusal. A name stands for the
  // account's selected character.
  void Identify(Call& call, const Credentials& fields);

  const VerifiedDigests& Verified() const { return verified_; }
  const GuessThrottle& Throttle() const { return throttle_; }

 private:
  bool KnowsPassword(Call& call);

  VerifiedDigests verified_;
  GuessThrottle throttle_;
};

}  // namespace tharn::server
