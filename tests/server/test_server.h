// The web API in the test's own thread, with a clock that the test moves and a database that it can
// reach into.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "base/crypto.h"
#include "base/record.h"
#include "form_fields.h"
#include "game/data/user_data.h"
#include "server/api/api.h"
#include "server/storage/database.h"

namespace tharn::server {

// One character, with the credentials of its account.
struct Hero {
  int id = 0;
  std::string name;
  std::string digest;
};

// Throws, which fails the test, unless the response is a success that holds a T.
template <class T>
T Parsed(const Response& response) {
  auto record = response.Ok() ? FromJson<T>(response.body) : std::nullopt;
  if (!record) throw std::runtime_error("Unexpected answer: " + response.body);
  return *std::move(record);
}

class TestServer {
 public:
  // The database is in memory unless a file is given.
  explicit TestServer(Options options = {}, std::filesystem::path database = {});

  Response Post(const std::string& endpoint, const Fields& fields);
  // Adds "user_id" and "password".
  Response Post(const Hero& hero, const std::string& endpoint, Fields fields = {});

  Hero NewAccount(const std::string& name, const std::string& skin = "Diana");
  // A further character of the account; it follows the Tharn levels unless the options say
  // otherwise.
  Hero NewCharacter(const Hero& owner, const std::string& name, const std::string& skin = "Alaric");
  UserData Refresh(const Hero& hero);
  // Seats the account in the room service's room, alone in no other, and tells the server, as a
  // client does on joining.
  void EnterRoom(const Hero& hero, int room, const std::string& region = "eu");
  // The bytes of the database, to show that a request changed nothing or that a secret is stored
  // nowhere.
  std::string Snapshot();

  Seconds now = 1'750'000'000;        // 2025-06-15 15:06:40 UTC
  std::string address = "127.0.0.1";  // where the next requests come from
  std::set<std::string> inRoomService;
  // User, region, room, in the order of coming in: the first in a room is its master.
  std::vector<std::tuple<std::string, std::string, std::string>> seated;
  Api api;
  Database& db = api.Storage();
};

}  // namespace tharn::server
