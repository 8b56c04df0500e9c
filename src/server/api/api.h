// The web API without a network: a request goes in, an answer comes out. HTTPS and windowless tests
// both use this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/accounts/passwords.h"
#include "server/clock.h"
#include "server/http/message.h"
#include "server/options.h"

namespace tharn::server {

class Database;

struct ApiSetup {
  std::filesystem::path database{};  // empty: in memory
  Options options{};
  Clock clock;
  std::uint64_t seed = 1;
  HashCost hashCost = HashCost::Real;

  // The room service, which knows a player by the account's id in decimal. A ticket is empty when
  // the service has none to give.
  std::function<std::string(std::string userId)> issueRoomTicket;
  std::function<bool(const std::string& userId)> isInRoomService = [](const std::string&) {
    return false;
  };
  // Whether the room service seats the user in that room, now.
  std::function<bool(const std::string& userId, const std::string& region, const std::string& room)>
      isSeated = [](const std::string&, const std::string&, const std::string&) { return false; };
  // Whether the user is the master of that room, who registers its games and reports them.
  std::function<bool(const std::string& userId, const std::string& region, const std::string& room)>
      isMaster = [](const std::string&, const std::string&, const std::string&) { return false; };
};

class Api {
 public:
  // Throws when the database cannot be used.
  explicit Api(ApiSetup setup);
  ~Api();

  // Both are safe on any thread and never throw. What they answer has been committed.
  Response Handle(const Request& request);
  // Nothing when a password would have to be hashed, which takes long.
  std::optional<Response> HandleIfQuick(const Request& request);

  // For tools and tests, while no request is running.
  Database& Storage();

  // What the server keeps in memory from one request to the next, besides the database's pages:
  // none of it should grow with the games played. For tests, while no request is running.
  struct Holdings {
    size_t players = 0;  // known to the presence, online or not
    size_t matches = 0;  // open games and groups
    size_t verifiedLogins = 0;
    size_t throttledGuessers = 0;
    size_t statements = 0;  // prepared and kept
  };
  Holdings Held() const;

 private:
  struct State;

  std::optional<Response> Attempt(const Request& request, PasswordWork& passwordWork);
  std::string Dispatch(const Request& request, PasswordWork& passwordWork);

  std::unique_ptr<State> state_;
};

}  // namespace tharn::server
