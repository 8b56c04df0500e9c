// What a handler has to work with. It runs alone, inside one transaction, and returns the text of
// the answer; to refuse, it throws a Refusal and the transaction is undone. Presence and
// matchmaking are not undone, so change them last.
#pragma once

#include <functional>
#include <string>

#include "base/random.h"
#include "server/accounts/accounts.h"
#include "server/clock.h"
#include "server/http/form.h"
#include "server/http/message.h"
#include "server/matchmaking/matchmaking.h"
#include "server/options.h"
#include "server/social/presence.h"
#include "server/storage/database.h"

namespace tharn::server {

class PasswordWork;

// What lasts from one request to the next, besides the database.
struct Services {
  Options options;
  Presence presence;
  Matchmaking matchmaking;
  std::function<std::string(std::string userId)> issueRoomTicket;
  std::function<bool(const std::string& userId, const std::string& region, const std::string& room)>
      isSeated;
  std::function<bool(const std::string& userId, const std::string& region, const std::string& room)>
      isMaster;
};

struct Call {
  const Form& form;
  const std::string& address;
  Seconds now;
  Database& db;
  Random& random;
  Services& services;
  PasswordWork& passwordWork;

  // The caller, as read before the handler ran. Empty for an endpoint without credentials.
  AccountRow account{};
  CharacterRow character{};
  std::string digest{};
};

}  // namespace tharn::server
