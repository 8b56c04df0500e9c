// Any number of whole clients and the real server in one process, stepped together on a simulated
// clock.
//
//   Party party;
//   auto& host = party.NewPlayer("Host");
//   auto& guest = party.NewPlayer("Guest");
//   party.Befriend(host, guest);
//   host.Tap("Friends").Tap("Invite");
//   guest.WaitFor("Invited to join").Tap("Accept");
//   party.RunUntil([&] { return guest.RoomName() == host.RoomName(); });
//
// The oldest client's world is the current one between steps, so a test of one player may call
// `Texts::Instance()` or `FindInScene` freely. For any other use `Do`.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "game/data/user_data.h"
#include "rooms/protocol/memory_network.h"
#include "server/options.h"
#include "support/driver.h"
#include "support/game/web_link.h"
#include "support/test_world.h"

namespace tharn {

class LoginManager;
class Party;

namespace rooms {
class Client;
class Service;
}  // namespace rooms
namespace server {
class Database;
}

// What a Gamer is made of. It is a base of its own, as the driver needs the world to exist first.
struct GamerMachine {
  WebLink web;
  TestWorld world;
};

// One running copy of the game, and the player in front of it. Every action steps the whole party.
class Gamer : public GamerMachine, public Driver {
 public:
  Gamer(Party& party, uint64_t seed);

  // Runs the function with this client's world as the current one.
  decltype(auto) Do(auto&& function) {
    const World::Scope scope(world);
    return function();
  }
  template <class T>
  Ref<T> Find(Search search = Search::Shown) {
    return world.Find<T>(search);
  }
  // Runs the routine on the session, to its end.
  Gamer& Await(Routine routine, float realSeconds = kPatience);

  LoginManager& Session();
  // Throws when nobody is logged in.
  UserData& User();
  rooms::Client& Rooms();
  std::string RoomName();
  const std::string& Scene() const { return world.SceneName(); }

  // Until the top menu is up and the server knows this client's room.
  Gamer& WaitForMenu();
  // Has the client fetch its account again, as after a change through Party::Storage.
  Gamer& Refresh();

  // The link to the room service: `roomLink->quality = {.delay = 0.1, .loss = 0.05}`.
  rooms::MemoryWire* roomLink = nullptr;
};

struct PartyOptions {
  uint64_t seed = 1;
  float frame = TestWorld::kFrame;  // seconds; longer frames make a long battle quicker to test
  // Runs on each new world before its first scene: `[&](World& world) { tour.Prepare(world); }`.
  std::function<void(World&)> prepare;
  server::Options server;
};

struct PlayerOptions {
  std::string skin = "Diana";
  // Runs before the login: `[&](int id) { party.Storage().Run("UPDATE accounts SET ...", id); }`.
  std::function<void(int accountId)> endow;
};

class Party {
 public:
  static constexpr const char* kPassword = "correct horse";

  explicit Party(PartyOptions options = {});
  ~Party();

  // A first start, at the account screen.
  Gamer& NewClient();
  // A new account, logged in, at the menu and in a room of its own.
  Gamer& NewPlayer(const std::string& name, const PlayerOptions& options = {});
  // Only on the server, with kPassword. Gives the account's id.
  int NewAccount(const std::string& name, const std::string& skin = "Diana");
  // Ends that program, which makes the reference invalid.
  void Quit(Gamer& gamer);
  // Quits, and starts anew with the same preferences and stored login, up to the menu scene.
  Gamer& Restart(Gamer& gamer);

  void Befriend(Gamer& one, Gamer& other);
  // Moves the guest into the host's room, as an accepted invitation does.
  void Join(Gamer& host, Gamer& guest);

  void Step();
  // One frame, in which `stepWorld` steps each program's world; a benchmark times one of them.
  void Step(const std::function<void(Gamer&, float frame)>& stepWorld);
  void Run(double seconds);
  // Throws DriverError when that takes longer than `seconds`.
  void RunUntil(const std::function<bool()>& done, double seconds = Driver::kPatience);
  // Moves the calendar of the server and of every client on, without a frame.
  void SkipTime(int64_t seconds);

  // Needs "server/storage/database.h".
  server::Database& Storage();
  // Needs "server/api/api.h" and "rooms/service/service.h".
  server::Api& Server() { return *api_; }
  rooms::Service& RoomService() { return *roomService_; }
  // Straight to the server, in that player's name. Throws on an error status.
  std::string Post(Gamer& gamer, const std::string& endpoint, Form fields = {});

 private:
  Gamer& Launch(const std::function<void(World&)>& restore);
  std::string Ask(const std::string& endpoint, const Form& form);
  UnixTime Now() const;

  PartyOptions options_;
  int64_t skipped_ = 0;
  int launches_ = 0;
  rooms::MemoryNetwork network_;
  std::unique_ptr<rooms::Service> roomService_;
  std::unique_ptr<server::Api> api_;
  std::list<Gamer> gamers_;
  std::optional<World::Scope> current_;
};

}  // namespace tharn
