/*
 * Runs the real API in the test's thread and replaces what lies outside it: the clock, the room
 * service and the cost of hashing. The API asks for these through callbacks that read the server's
 * public members, so a test changes the world by assigning to now, inRoomService or seated.
 * Requests are encoded as forms and pass through Handle, as a client's would, while the helpers
 * build accounts and characters out of such requests.
 */
#include "test_server.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/strings.h"
#include "support/scratch_folder.h"

namespace tharn::server {

// The callbacks hold this, so the object must stay where it was built. The members they read are
// declared before api and are therefore ready when it is constructed.
TestServer::TestServer(Options options, std::filesystem::path database)
    : api({.database = std::move(database),
           .options = options,
           .clock = [this] { return now; },
           .hashCost = HashCost::ForTests,
           .issueRoomTicket = [](std::string userId) { return "ticket of " + userId; },
           .isInRoomService =
               [this](const std::string& userId) { return inRoomService.contains(userId); },
           .isSeated =
               [this](const std::string& userId, const std::string& region,
                      const std::string& room) {
                 return std::ranges::count(seated, std::tuple(userId, region, room)) > 0;
               },
           .isMaster =
               [this](const std::string& userId, const std::string& region,
                      const std::string& room) {
                 // The earliest seat in the room decides, so when the master goes elsewhere the
                 // next to have come in takes over.
                 const auto first = std::ranges::find_if(seated, [&](const auto& seat) {
                   return std::get<1>(seat) == region && std::get<2>(seat) == room;
                 });
                 return first != seated.end() && std::get<0>(*first) == userId;
               }}) {}

Response TestServer::Post(const std::string& endpoint, const Fields& fields) {
  return api.Handle({endpoint, Encode(fields), address});
}

Response TestServer::Post(const Hero& hero, const std::string& endpoint, Fields fields) {
  fields.insert(fields.begin(), {{"user_id", hero.id}, {"password", hero.digest}});
  return Post(endpoint, fields);
}

Hero TestServer::NewAccount(const std::string& name, const std::string& skin) {
  // Derived from the name, so different names have different passwords and a test can work one out
  // again.
  const std::string digest = Sha256Hex("password of " + name);
  const Fields fields = {
      {"username", name}, {"password", digest}, {"skin", skin}, {"email", "me@example.org"}};
  EXPECT_EQ(Post("login_create_user", fields).body, "User created successfully.");
  return {Parsed<UserData>(Post("login", fields)).id, name, digest};
}

Hero TestServer::NewCharacter(const Hero& owner, const std::string& name, const std::string& skin) {
  // Raises the tokens to one if there are none and leaves a larger number alone.
  db.Run("UPDATE accounts SET skin_tokens = max(skin_tokens, 1) WHERE id = ?", owner.id);
  const Response created = Post(
      "login_create_chara",
      {{"mainUserId", owner.id}, {"password", owner.digest}, {"username", name}, {"skin", skin}});
  // A refusal whose text doesn't start with a number makes stoi throw, which fails the test.
  return {std::stoi(created.body), name, owner.digest};
}

UserData TestServer::Refresh(const Hero& hero) {
  return Parsed<UserData>(Post("login", {{"id", hero.id}, {"password", hero.digest}}));
}

void TestServer::EnterRoom(const Hero& hero, int room, const std::string& region) {
  // Seats belong to accounts, so the id of the account's main character is used whichever
  // character enters.
  const std::string user =
      ToText(*db.One<int>("SELECT main_id FROM characters WHERE id = ?", hero.id));
  // Leaving the old seat first keeps the account in one room. Entering the same room again puts it
  // last in line.
  std::erase_if(seated, [&](const auto& seat) { return std::get<0>(seat) == user; });
  seated.emplace_back(user, region, ToText(room));
  EXPECT_TRUE(Post(hero, "set_current_roomid", {{"roomid", room}, {"region", region}}).Ok());
}

std::string TestServer::Snapshot() {
  const ScratchFolder folder;
  const std::string file = folder.path / "copy.db";
  // VACUUM INTO writes a compact copy without free pages, so leftovers of deleted rows don't blur
  // a comparison.
  db.Run("VACUUM INTO ?", file);
  std::ifstream in(file, std::ios::binary);
  in.ignore(100);  // the header counts schema changes and commits
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace tharn::server
