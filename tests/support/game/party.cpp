/*
 * Runs any number of clients, the API server and the room service in one process, on one simulated
 * network. Party::Step is the common heartbeat: it advances the network's clock, steps each client
 * by the same frame and then updates the room service. Each Gamer hands it to its Driver, so
 * waiting on one client moves them all. Launch brings a client up and connects it: web calls go to
 * the Api object, room traffic over a wire from the network.
 */
#include "support/game/party.h"

#include <fmt/format.h>

#include "engine/platform/credential_store.h"
#include "game/menu/main_menu.h"
#include "game/online/disconnected_sreen.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/online/stored_login.h"
#include "game/settings.h"
#include "rooms/client/client.h"
#include "rooms/service/service.h"
#include "scenes/client.h"
#include "server/api/api.h"

namespace tharn {
namespace {

constexpr int kPort = 8443;
constexpr UnixTime kFirstDay = 1'750'000'000;

}  // namespace

// The world sits in a base class because Driver's constructor already uses it, and bases are built
// before members.
Gamer::Gamer(Party& party, uint64_t seed)
    : GamerMachine{.world = TestWorld(seed)}, Driver(world, [&party] { party.Step(); }) {}

Gamer& Gamer::Await(Routine routine, float realSeconds) {
  // The routine belongs to the client's LoginManager; the frames run by the wait below carry it
  // forward.
  const RoutineHandle running = Do([&] { return Session().StartRoutine(std::move(routine)); });
  WaitUntil([&] { return !running.IsRunning(); }, realSeconds);
  return *this;
}

LoginManager& Gamer::Session() { return *Do(LoginManager::Instance); }

UserData& Gamer::User() {
  if (!Session().user) throw DriverError("Nobody is logged in");
  return *Session().user;
}

rooms::Client& Gamer::Rooms() { return world.Use<rooms::Client>(); }

std::string Gamer::RoomName() { return Rooms().RoomName(); }

Gamer& Gamer::WaitForMenu() {
  // Being in a room is not enough: the client may still be reporting it to the server, and a test
  // that went on then would run into that exchange.
  WaitUntil([&] {
    return Find<MainMenu>() && !world.IsLoadingScene() && Rooms().InRoom() &&
           !Do(RoomController::Instance)->IsReportingRoom();
  });
  return *this;
}

Gamer& Gamer::Refresh() { return Await(Session().UpdatePlayerCo("items")); }

Party::Party(PartyOptions options)
    : options_(std::move(options)),
      network_(static_cast<uint32_t>(options_.seed)),
      roomService_(std::make_unique<rooms::Service>(network_.Listen({.port = kPort}))) {
  // The callbacks ask the party and the room service at the time of each call, so the server
  // follows SkipTime and sees who is connected or seated just then.
  api_ = std::make_unique<server::Api>(server::ApiSetup{
      .options = options_.server,
      .clock = [this] { return Now(); },
      .seed = options_.seed,
      .hashCost = server::HashCost::ForTests,
      .issueRoomTicket =
          [this](std::string id) { return roomService_->IssueTicket(std::move(id)); },
      .isInRoomService = [this](const std::string& id) { return roomService_->IsConnected(id); },
      .isSeated = [this](
                      const std::string& id, const std::string& region,
                      const std::string& room) { return roomService_->IsSeated(id, region, room); },
      .isMaster =
          [this](const std::string& id, const std::string& region, const std::string& room) {
            return roomService_->IsMaster(id, region, room);
          }});
}

// Defined here, where the types behind the unique pointers are complete.
Party::~Party() = default;

UnixTime Party::Now() const { return kFirstDay + skipped_ + static_cast<UnixTime>(network_.Now()); }

Gamer& Party::Launch(const std::function<void(World&)>& restore) {
  // With a seed of 7 the clients get 7001, 7002 and so on. The count never goes back, so a
  // restarted client gets a new seed.
  Gamer& gamer = gamers_.emplace_back(*this, options_.seed * 1000 + ++launches_);
  if (!current_) current_.emplace(gamer.world);
  World& world = gamer.world;
  const World::Scope scope(world);
  world.clock.startedAt = Now();
  // Must come before FurnishClient, so that the game finds the stored login when it starts.
  restore(world);

  world.Use<GameSettings>().serverAddress = fmt::format("https://127.0.0.1:{}", kPort);
  world.Provide<WebClient>(world, gamer.web.MakeTransport(*api_, world));
  std::unique_ptr<rooms::MemoryWire> wire = network_.ForDialling();
  // Taken before the wire is moved away; from then on this is a plain pointer that owns nothing.
  gamer.roomLink = wire.get();
  gamer.Rooms().SetWire(std::move(wire));

  if (options_.prepare) options_.prepare(world);
  FurnishClient(world);
  // Steps the whole party, so clients launched earlier play on in the meantime.
  RunUntil([&] { return world.SceneName() == "menu"; });
  return gamer;
}

Gamer& Party::NewClient() {
  Gamer& gamer = Launch([](World&) {});
  RunUntil([&] { return static_cast<bool>(gamer.Find<DisconnectedSreen>()); });
  return gamer;
}

int Party::NewAccount(const std::string& name, const std::string& skin) {
  const std::string digest = LoginManager::Encrypt(kPassword);
  const std::string answer =
      Ask("login_create_user", {{"username", name}, {"password", digest}, {"skin", skin}});
  // Ask has thrown already if the server refused. An accepted request with any other answer still
  // means that there is no account.
  if (answer != "User created successfully.") throw DriverError(name + ": " + answer);
  return FromJson<UserData>(Ask("login", {{"username", name}, {"password", digest}}))->main_id;
}

Gamer& Party::NewPlayer(const std::string& name, const PlayerOptions& options) {
  const int accountId = NewAccount(name, options.skin);
  // After the account exists but before its client starts, so that the first login already loads
  // what was given.
  if (options.endow) options.endow(accountId);
  return Launch([&](World&) {
           StoredLogin::SetUsername(name);
           StoredLogin::SetDigest(LoginManager::Encrypt(kPassword));
         })
      .WaitForMenu();
}

void Party::Quit(Gamer& gamer) {
  gamer.Do([&] { gamer.Rooms().Disconnect(); });
  // This scope may be on the world about to be destroyed, so it goes first and is set up again on
  // a client that remains.
  current_.reset();
  // Destroys the Gamer; the caller's reference is dead from here on.
  gamers_.remove_if([&](const Gamer& other) { return &other == &gamer; });
  if (!gamers_.empty()) current_.emplace(gamers_.front().world);
}

Gamer& Party::Restart(Gamer& gamer) {
  // Copies, because Quit destroys the world that holds the originals. The Gamer returned is a new
  // one, and the old reference must not be used again.
  const Preferences preferences = gamer.world.Use<Preferences>();
  const CredentialStore credentials = gamer.world.Use<CredentialStore>();
  Quit(gamer);
  return Launch([&](World& world) {
    world.Use<Preferences>() = preferences;
    world.Use<CredentialStore>() = credentials;
  });
}

void Party::Befriend(Gamer& one, Gamer& other) {
  Post(one, "friends_add", {{"name", other.User().username}});
}

void Party::Join(Gamer& host, Gamer& guest) {
  const std::string room = host.RoomName();
  guest.Do([&] { RoomController::Instance()->JoinPrivateRoom(room, false); });
  // Waits for both sides: the guest must be in the room and the host must have heard of it.
  RunUntil([&] {
    return guest.RoomName() == room && host.Rooms().FindPlayer(guest.Rooms().LocalPlayer().actor) &&
           !guest.Do(RoomController::Instance)->IsReportingRoom();
  });
}

void Party::Step() {
  Step([](Gamer& gamer, float frame) { gamer.world.Step(frame); });
}

void Party::Step(const std::function<void(Gamer&, float frame)>& stepWorld) {
  // The network's clock moves first, so all clients step at the same new time.
  network_.Advance(options_.frame);
  for (Gamer& gamer : gamers_) stepWorld(gamer, options_.frame);
  // Repeats until Update returns true, so the room service finishes its turn before the next
  // frame.
  while (!roomService_->Update()) {
  }
}

void Party::Run(double seconds) {
  for (int frames = RoundToInt(seconds / options_.frame); frames > 0; --frames) Step();
}

void Party::RunUntil(const std::function<bool()>& done, double seconds) {
  // Counts simulated seconds, so a slow machine does not cause a timeout.
  for (const double deadline = network_.Now() + seconds; !done(); Step()) {
    if (network_.Now() > deadline) {
      throw DriverError(fmt::format("The party did not get there within {} s", seconds));
    }
  }
}

void Party::SkipTime(int64_t seconds) {
  // Shifts the server's clock and those of the clients by the same amount, so that they still
  // agree. No frame runs, and deadlines on the network's clock are not touched.
  skipped_ += seconds;
  for (Gamer& gamer : gamers_) gamer.world.clock.startedAt += seconds;
}

server::Database& Party::Storage() { return api_->Storage(); }

std::string Party::Post(Gamer& gamer, const std::string& endpoint, Form fields) {
  // `fields` is the function's own copy, so adding the login leaves the caller's form as it was.
  fields.emplace_back("user_id", gamer.User().id);
  fields.emplace_back("password", gamer.User().password);
  return Ask(endpoint, fields);
}

std::string Party::Ask(const std::string& endpoint, const Form& form) {
  // Answered on the spot, without a frame, so the clients' worlds do not move on.
  server::Response response = api_->Handle({endpoint, EncodeForm(form)});
  if (!response.Ok()) throw DriverError(endpoint + " was refused: " + response.body);
  // A member of a local is not moved from by itself on return; without std::move the body would be
  // copied.
  return std::move(response.body);
}

}  // namespace tharn
