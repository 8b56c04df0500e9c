// The real thing on loopback: TLS, threads, ports and the program itself.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <future>
#include <latch>
#include <thread>

#include "base/files.h"
#include "base/strings.h"
#include "game/data/reward_records.h"
#include "https_client.h"
#include "rooms/protocol/codec.h"
#include "rooms/protocol/udp_wire.h"
#include "server/game_server.h"
#include "server/http/https_server.h"
#include "support/scratch_folder.h"
#include "test_server.h"

namespace tharn::server {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// A request that needs no account, so tests that care only about the connection post this one.
const Fields kCurrentVersion = {{"release_version", "2.1.1"}};

// The same fields create an account and log in to it. The password travels as a SHA-256 hex
// digest, not as text.
Fields NewUser(const std::string& name) {
  return {{"username", name}, {"skin", "Diana"}, {"password", Sha256Hex("a good password")}};
}

// Runs a whole server in a scratch folder. The members are built in the order written and
// destroyed in reverse, so the server stops before its folder goes.
class Https : public testing::Test {
 protected:
  // Reads the address and certificate file of the server that runs now. A test that replaces the
  // server must call this again for a client that fits the new one.
  HttpsClient Connect() { return {server->Url(), server->CertificateFile()}; }

  ScratchFolder folder;
  // The data sits in a subfolder, which leaves the rest of the scratch folder free for a second
  // server's data.
  ServerSettings settings{.data = folder.path / "data", .hashCost = HashCost::ForTests};
  // Optional so that a test can stop or restart it. emplace destroys the old server before it
  // builds the new one, which matters because two servers may not share a data folder.
  std::optional<GameServer> server{settings};
};

TEST_F(Https, ServesASessionOnOneConnection) {
  HttpsClient client = Connect();
  EXPECT_EQ(client.Post("check_version", kCurrentVersion).value().body, "Up to date.");
  // "2.1" is the beginning of the current "2.1.1", so a comparison by prefix would wrongly accept
  // it.
  EXPECT_NE(client.Post("check_version", {{"release_version", "2.1"}}).value().body, "Up to date.");
  // The name has letters outside ASCII and a space, which must come back unchanged through the
  // form, the database and the JSON answer.
  EXPECT_EQ(client.Post("login_create_user", NewUser("Zoë Å")).value().body,
            "User created successfully.");
  const auto user = Parsed<UserData>(client.Post("login", NewUser("Zoë Å")).value());
  EXPECT_EQ(user.username, "Zoë Å");
  EXPECT_TRUE(client.ReusedConnection());
}

TEST_F(Https, ATicketAdmitsItsAccountToTheRoomsOnTheSamePort) {
  HttpsClient client = Connect();
  client.Post("login_create_user", NewUser("Anna"));
  const auto user = Parsed<UserData>(client.Post("login", NewUser("Anna")).value());
  // The "pass" here is the password field of the login answer, not the digest that was sent to log
  // in.
  const Response ticket =
      client.Post("room_ticket", {{"user", "Anna"}, {"pass", user.password}}).value();

  const auto wire = rooms::UdpWire::ForDialling();
  // Polls before it waits, so an event that has already come is returned at once.
  const auto next = [&] {
    for (;; wire->Wait(0.01)) {
      if (auto event = wire->Poll()) return *event;
    }
  };
  const rooms::PeerId service = wire->Dial({.port = server->Port()});
  // The connection's own event has to be taken off first, or it would be mistaken for the answer
  // to Hello.
  ASSERT_EQ(next().kind, rooms::WireEvent::Kind::Connected);
  wire->Send(service, rooms::EncodeRequest(rooms::Hello{.ticket = ticket.body}),
             rooms::Delivery::Reliable);
  // The first notice in the packet must be the Welcome; std::get throws on any other kind, which
  // fails the test.
  const rooms::Notice answer = rooms::DecodeNotices(next().packet).value().at(0);
  EXPECT_EQ(std::get<rooms::Welcome>(answer).userId, std::to_string(user.main_id));
}

// Whom a game counts is asked of the room service on the same port, from the request's thread.
TEST_F(Https, AGameCountsThoseWhomTheRoomServiceSeatsBesideTheHost) {
  HttpsClient client = Connect();
  std::vector<UserData> users;
  // Holds the connections until the test ends. If a wire died with its turn of the loop, its
  // player would no longer be connected when the game is created.
  std::vector<std::unique_ptr<rooms::UdpWire>> wires;
  for (const char* name : {"Anna", "Boris", "Clara"}) {
    client.Post("login_create_user", NewUser(name));
    users.push_back(Parsed<UserData>(client.Post("login", NewUser(name)).value()));
  }
  const auto post = [&](const UserData& user, const std::string& endpoint, Fields fields) {
    // Puts the caller's identity in front of the endpoint's own fields, so each call below names
    // only what is special to it.
    fields.insert(fields.begin(), {{"user_id", user.id}, {"password", user.password}});
    return client.Post(endpoint, fields).value();
  };
  // Clara tells the server that she is in the room, but never joins it.
  for (const UserData& user : users) {
    EXPECT_TRUE(post(user, "set_current_roomid", {{"roomid", 4242}, {"region", "eu"}}).Ok());
    // Clara has made the same claim as the others by now, but gets no connection, so the room
    // service has no seat for her.
    if (user.username == "Clara") continue;
    // The reference stays good until the next emplace_back, which comes in the next turn, when the
    // lambdas that use it are gone.
    auto& wire = wires.emplace_back(rooms::UdpWire::ForDialling());
    const auto next = [&] {
      // Gives up after 1000 waits and throws, so a silent service fails the test instead of
      // hanging it.
      for (int waits = 0; waits < 1000; ++waits, wire->Wait(0.01)) {
        if (auto event = wire->Poll()) return *event;
      }
      throw std::runtime_error("The room service is silent.");
    };
    const auto notice = [&] { return rooms::DecodeNotices(next().packet).value().at(0); };
    const rooms::PeerId service = wire->Dial({.port = server->Port()});
    ASSERT_EQ(next().kind, rooms::WireEvent::Kind::Connected);
    const std::string ticket =
        post(user, "room_ticket", {{"user", user.username}, {"pass", user.password}}).body;
    wire->Send(service, rooms::EncodeRequest(rooms::Hello{.ticket = ticket}),
               rooms::Delivery::Reliable);
    // The order is Hello, Welcome, Join, Joined. Each answer is awaited before the next step, so
    // the player is surely seated when the game is created.
    ASSERT_TRUE(std::holds_alternative<rooms::Welcome>(notice()));
    wire->Send(service, rooms::EncodeRequest(rooms::Join{.room = "4242"}),
               rooms::Delivery::Reliable);
    ASSERT_TRUE(std::holds_alternative<rooms::Joined>(notice()));
  }

  // Names all three, Clara included, so the server has to drop her by itself.
  const std::string all = fmt::format("{},{},{}", users[0].id, users[1].id, users[2].id);
  const std::string game =
      post(users[0], "create_game", {{"mode", "survivor"}, {"room_number", 4242}, {"players", all}})
          .body;
  // The answer to create_game starts with the game's number and goes on after it; stoi reads the
  // digits and stops there.
  const auto rewards = Parsed<ListUserRewards>(post(
      users[0], "end_game", {{"gameid", std::stoi(game)}, {"success", 0}, {"player_ids", all}}));
  // Two rewards, for Anna and Boris, out of three ids sent. It is an ASSERT because the next line
  // indexes the second.
  ASSERT_EQ(rewards.rewards.size(), 2);
  EXPECT_EQ(rewards.rewards[1].id, users[1].id);
}

TEST_F(Https, RefusesWhatIsNotAFormForAnEndpointAndGoesOn) {
  HttpsClient client = Connect();
  // No body at all, unlike the empty one below: the path is right and the method is what gets
  // refused.
  EXPECT_EQ(client.Send("/API/2.1.1/login.php", std::nullopt).value().status,
            Status::MethodNotAllowed);
  // In turn: no endpoint, a file that lies in the data folder, an empty endpoint name, an unknown
  // one, and a known one under another version.
  for (const char* path :
       {"/", "/server.key", "/API/2.1.1/.php", "/API/2.1.1/nothing.php", "/API/2.0.0/login.php"}) {
    EXPECT_EQ(client.Send(path, "").value().status, Status::NotFound) << path;
  }
  EXPECT_EQ(client.Post("news_get", {{"version", std::string(600'000, 'x')}}).value().status,
            Status::TooLarge);
  // Sent by the same client after all those refusals, which must not have kept the server from
  // answering the next request.
  EXPECT_TRUE(client.Post("news_get", {}).value().Ok());
}

TEST_F(Https, RefusesARequestThatGivesTwoLengths) {
  HttpsClient client = Connect();
  const std::string form = Encode(kCurrentVersion);
  const std::string path = fmt::format("{}check_version.php", Cst::API_PATH);
  const std::string length = fmt::format("Content-Length: {}", form.size());
  // Lengths that disagree leave it open where the request ends, so it is refused. The same length
  // given twice is no contradiction and passes.
  EXPECT_EQ(client.Send(path, form, {length, "Content-Length: 0"}).value().status,
            Status::BadRequest);
  EXPECT_EQ(client.Send(path, form, {length, length}).value().body, "Up to date.");
}

TEST_F(Https, SpeaksOnlyToThoseWhoTrustItsCertificate) {
  const ScratchFolder other;
  // A certificate of the same making from another folder, so the client's trust is well formed but
  // does not match what this server shows.
  HttpsClient trustsAnother(server->Url(), OwnCertificate(other.path, {}).file);
  EXPECT_FALSE(trustsAnother.Post("check_version", kCurrentVersion));
  // Speaks plain HTTP to the TLS port. Post then returns no response at all, rather than one with
  // an error status.
  HttpsClient plain(Replace(server->Url(), "https", "http"), server->CertificateFile());
  EXPECT_FALSE(plain.Post("check_version", kCurrentVersion));
}

TEST_F(Https, KeepsItsCertificateUntilItNeedsAnotherName) {
  const auto first = ReadFile(server->CertificateFile());
  // A restart on the same data must find the old certificate, since clients hold a copy of it to
  // trust.
  server.emplace(settings);
  EXPECT_EQ(ReadFile(server->CertificateFile()), first);

  // The certificate has to cover the address that clients dial. The new Connect below takes both
  // the new URL and the file as it is now, and succeeds only if they agree.
  settings.listen = "127.0.0.2";
  server.emplace(settings);
  EXPECT_TRUE(Connect().Post("check_version", kCurrentVersion));
}

TEST_F(Https, ItsSecretsCanBeReadOnlyByTheHost) {
  // Looked at while the server runs, because SQLite removes the -wal file when the last connection
  // closes in good order.
  for (const char* file : {"server.key", "tharn.db", "tharn.db-wal"}) {
    EXPECT_EQ(std::filesystem::status(settings.data / file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << file;
  }
}

TEST_F(Https, SaysWhyItCannotStart) {
  // Takes the settings by value and builds a server that should throw. The message must contain
  // the reason, so that the host can tell what to change.
  const auto fails = [](ServerSettings tried, const std::string& reason) {
    EXPECT_THAT([&] { GameServer{tried}; }, ThrowsMessage<std::exception>(HasSubstr(reason)));
  };
  const auto elsewhere = folder.path / "elsewhere";
  // The fixture's own server holds this data folder.
  fails(settings, "already using");
  // A folder of its own, but the port of the running server, which the message has to name.
  fails({.data = elsewhere, .port = server->Port()}, std::to_string(server->Port()));
  fails({.data = elsewhere, .certificate = elsewhere / "none.pem", .key = elsewhere / "none.key"},
        "none.pem");
  // The running server's certificate with a key path in another folder: the two do not belong
  // together.
  fails({.data = elsewhere,
         .certificate = server->CertificateFile(),
         .key = elsewhere / "server.key"},
        "its key");
}

TEST_F(Https, OfManyWhoAskForOneNameAtOnceOneGetsIt) {
  std::atomic<int> created = 0, refused = 0;
  // Each thread waits here until all eight have arrived, so that the requests go out as close
  // together as possible.
  std::latch start(8);
  std::vector<std::jthread> rivals;
  for (int i = 0; i < 8; ++i) {
    // Connect runs on the test's thread and the client moves into the lambda, which is mutable
    // because posting changes the client.
    rivals.emplace_back([&, client = Connect()]() mutable {
      start.arrive_and_wait();
      // A request that fails outright becomes an empty body and counts as neither, so the sums
      // below would miss it.
      const std::string answer =
          client.Post("login_create_user", NewUser("Anna")).value_or(Response{}).body;
      created += answer == "User created successfully.";
      refused += answer == "Username already exists.";
    });
  }
  // Destroying a jthread joins it, so both counts are final before they are compared.
  rivals.clear();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(refused, 7);
}

TEST_F(Https, ASlowRequestHoldsUpNobody) {
  const std::string url = server->Url();
  const int port = server->Port();
  // Frees the port and the data folder for the bare HttpsServer below. The URL and port are read
  // first, as there is no server to ask afterwards.
  server.reset();
  // Declared before the server that uses them in its handlers, so they outlive its threads.
  std::latch slowBegan(1), slowMayEnd(1);
  const Certificate certificate = OwnCertificate(settings.data, {});
  // The quick handler answers what it can and returns nullopt for the rest, which then goes to the
  // slow handler. "slow" takes that second path.
  const HttpsServer https("127.0.0.1", port, certificate, std::string(Cst::API_PATH),
                          {.quick =
                               [](const Request& r) {
                                 return r.endpoint == "quick" ? std::optional(Response{})
                                                              : std::nullopt;
                               },
                           .slow =
                               [&](const Request&) {
                                 slowBegan.count_down();
                                 slowMayEnd.wait();
                                 return Response{.body = "at last"};
                               }});

  auto slow = std::async(std::launch::async,
                         [&] { return HttpsClient(url, certificate.file).Post("slow", {}); });
  // Without this wait the quick request might be over before the slow one had begun, and would
  // prove nothing.
  slowBegan.wait();
  EXPECT_TRUE(HttpsClient(url, certificate.file).Post("quick", {}));
  // Must come before get below: the slow handler waits for this latch, and get waits for the
  // handler.
  slowMayEnd.count_down();
  EXPECT_EQ(slow.get().value().body, "at last");
}

// A TCP connection that never sends a byte, from one of the loopback addresses.
class SilentConnection {
 public:
  SilentConnection(const std::string& from, int port)
      : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Port 0 lets the system pick the local port; only the address matters, since the server
    // counts connections by it.
    sockaddr_in here{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
    inet_pton(AF_INET, from.c_str(), &here.sin_addr);
    sockaddr_in server{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (bind(socket_, reinterpret_cast<sockaddr*>(&here), sizeof here) != 0 ||
        connect(socket_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
      throw std::system_error(errno, std::generic_category(), "Cannot connect from " + from);
    }
  }
  // Leaves -1 behind, so the moved-from object closes nothing. A growing vector moves its elements
  // and depends on this.
  SilentConnection(SilentConnection&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}
  ~SilentConnection() {
    if (socket_ >= 0) close(socket_);
  }

  // Whether the server has closed it, waiting up to the given time for that. It may say goodbye
  // first.
  bool Closed(int waitMilliseconds = 0) const {
    // poll gives 1 for bytes as well as for a close. Bytes are read and dropped and the loop waits
    // anew; recv returning 0 or an error means closed. A timeout ends the loop with false.
    for (pollfd what{.fd = socket_, .events = POLLIN, .revents = 0};
         poll(&what, 1, waitMilliseconds) == 1;) {
      std::array<char, 512> said{};
      if (recv(socket_, said.data(), said.size(), 0) <= 0) return true;
    }
    return false;
  }

 private:
  int socket_;
};

// A server whose limits are small enough to reach.
class Limits : public testing::Test {
 protected:
  explicit Limits(ConnectionLimits limits) {
    // Starts a GameServer only to learn a free port. The temporary is gone at the end of the
    // statement, so the HttpsServer can bind that port next.
    const int port = GameServer({.data = folder.path}).Port();
    // The quick handler answers whatever the endpoint, so the slow one is not reached.
    https.emplace(
        "127.0.0.1", port, certificate, std::string(Cst::API_PATH),
        HttpsServer::Handlers{.quick = [](const Request&) { return Response{.body = "Hi"}; },
                              .slow = [](const Request&) { return Response{}; }},
        limits);
    url = fmt::format("https://127.0.0.1:{}/", port);
    this->port = port;
  }

  HttpsClient From(const std::string& address) const { return {url, certificate.file, address}; }

  static constexpr int kPatience = 60'000;  // milliseconds: far beyond any limit that is tested

  // The certificate is made inside the folder, so the folder has to be declared first.
  ScratchFolder folder;
  Certificate certificate = OwnCertificate(folder.path, {});
  std::optional<HttpsServer> https;
  std::string url;
  int port = 0;
};

class AddressLimit : public Limits {
 protected:
  // Both deadlines are ten minutes, so within the test only the counts can close a connection.
  AddressLimit()
      : Limits({.total = 12, .perAddress = 4, .secondsToFirstRequest = 600, .idleSeconds = 600}) {}
};

TEST_F(AddressLimit, OneAddressCannotTakeEveryConnection) {
  std::vector<SilentConnection> flood;
  // Twelve equals the total. Without the bound of 4 for an address these would fill the server and
  // leave the player no place.
  for (int i = 0; i < 12; ++i) flood.emplace_back("127.0.0.1", port);
  HttpsClient player = From("127.0.0.2");
  ASSERT_EQ(player.Post("check_version", {}).value_or(Response{}).body, "Hi");
  // Dialled in order, so the first four are the ones that it keeps.
  for (int i = 4; i < 12; ++i) EXPECT_TRUE(flood[i].Closed(kPatience)) << i;
  EXPECT_TRUE(SilentConnection("127.0.0.1", port).Closed(kPatience)) << "still at its bound";
  // Asked without waiting: by now the other eight have been closed, and these four must still be
  // open.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(flood[i].Closed()) << i;
  EXPECT_TRUE(From("127.0.0.3").Post("check_version", {}));
}

class FirstRequestDeadline : public Limits {
 protected:
  // A second for the first request but ten minutes of idleness, so the test can tell the two
  // deadlines apart.
  FirstRequestDeadline()
      : Limits({.total = 100, .perAddress = 8, .secondsToFirstRequest = 1, .idleSeconds = 600}) {}
};

TEST_F(FirstRequestDeadline, ASilentConnectionIsClosedSoonAndOneThatSpokeIsKept) {
  HttpsClient player = From("127.0.0.2");
  EXPECT_TRUE(player.Post("check_version", {}));
  const SilentConnection silent("127.0.0.1", port);
  EXPECT_TRUE(silent.Closed(kPatience));
  const std::string path = fmt::format("{}check_version.php", Cst::API_PATH);
  HttpsClient unfinished = From("127.0.0.3");
  // Promises 100 bytes and sends 3, so the request is never complete and the connection still
  // counts as one without a first request.
  EXPECT_FALSE(unfinished.Send(path, "a=1", {"Content-Length: 100"}));
  EXPECT_NE(unfinished.Failure(), CURLE_OPERATION_TIMEDOUT) << "the server gave up first";
  // The player has been quiet for longer than the silent one was given.
  EXPECT_TRUE(player.Post("check_version", {}));
  EXPECT_TRUE(player.ReusedConnection());
}

class IdleDeadline : public Limits {
 protected:
  // The player's two seconds run out before the stranger's three, although both clocks start at
  // nearly the same time.
  IdleDeadline()
      : Limits({.total = 100, .perAddress = 8, .secondsToFirstRequest = 3, .idleSeconds = 2}) {}
};

TEST_F(IdleDeadline, APlayerWhoFallsQuietIsClosedAndSoIsAStrangerWhoConnectedAfter) {
  HttpsClient player = From("127.0.0.2");
  EXPECT_TRUE(player.Post("check_version", {}));
  const SilentConnection silent("127.0.0.1", port);
  EXPECT_TRUE(silent.Closed(kPatience));
  // The stranger had a second longer than the player, and came later.
  EXPECT_TRUE(player.Post("check_version", {}));
  // The post worked, but over a new connection: the old one was closed for being idle.
  EXPECT_FALSE(player.ReusedConnection());
}

// tharn-server as a child process, ready for requests.
class ServerProcess {
 public:
  explicit ServerProcess(std::filesystem::path data) : data_(std::move(data)) {
    // Looks for the program beside the test's own executable, so the working directory does not
    // matter.
    const auto program =
        std::filesystem::read_symlink("/proc/self/exe").replace_filename("tharn-server");
    // Port 0 has the system choose, and the greeting tells which port it became.
    const char* arguments[] = {program.c_str(), "--data", data_.c_str(), "--port", "0", nullptr};
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("No pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const int error =
        posix_spawn(&pid_, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its writing end. Otherwise read would not see the end of the pipe if
    // the child died without a word, and would wait forever.
    close(output[1]);
    // Blocks until the child has printed a whole line, which is how the constructor knows that it
    // is ready.
    for (char letter = 0; read(output[0], &letter, 1) == 1 && letter != '\n';) greeting += letter;
    close(output[0]);
    if (error != 0) throw std::runtime_error("Cannot start " + program.string());
  }
  ~ServerProcess() {
    // Skipped once End has run. A pid of 0 would make kill signal the test's own process group.
    if (pid_ != 0) End(SIGKILL);
  }

  HttpsClient Connect() const {
    return {greeting.substr(greeting.find("https")), data_ / "server.crt"};
  }

  // Returns the status as waitpid gives it.
  int End(int signal) {
    int status = 0;
    kill(pid_, signal);
    // Reaps the child and sets the pid to 0, so the destructor does not signal a number that may
    // belong to another process by then.
    waitpid(std::exchange(pid_, 0), &status, 0);
    return status;
  }

  std::string greeting;

 private:
  std::filesystem::path data_;
  pid_t pid_ = 0;
};

TEST(ServerProgram, EndsCleanlyOnSigtermWithAConnectionOpen) {
  const ScratchFolder folder;
  ServerProcess server(folder.path);
  EXPECT_THAT(server.greeting, testing::MatchesRegex("listening on https://127.0.0.1:[0-9]+/"));
  HttpsClient client = server.Connect();
  EXPECT_TRUE(client.Post("check_version", kCurrentVersion));
  // A status of 0 means a normal exit with code 0; an end by the signal itself would give another
  // value.
  EXPECT_EQ(server.End(SIGTERM), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.path / "tharn.db-wal"));
}

TEST(ServerProgram, WhatWasAnsweredOutlivesBeingKilledInMidStream) {
  const ScratchFolder folder;
  // Counts on through all three rounds, so each answered report has a title of its own.
  int answered = 0;
  for (const int killAfter : {1, 40, 700}) {
    ServerProcess server(folder.path);
    HttpsClient client = server.Connect();
    // Creates the account in the first round only. Later its refusal is ignored, and the login
    // shows that the account outlived the kill.
    client.Post("login_create_user", NewUser("Anna"));
    const auto user = Parsed<UserData>(client.Post("login", NewUser("Anna")).value());

    std::latch enough(1);
    // Kills from another thread, so that the signal arrives while this one is still sending
    // requests.
    std::jthread killer([&] {
      enough.wait();
      server.End(SIGKILL);
    });
    for (int sent = 1;; ++sent) {
      const auto response =
          client.Post("error_log",
                      {{"user_id", user.id}, {"password", user.password}, {"title", answered + 1}});
      // Releases the killer at the chosen request, or at an earlier failure, since it would
      // otherwise wait forever and block the join. Either case happens once in a round, so the
      // latch is not counted below zero.
      if (sent == killAfter || (!response && sent < killAfter)) enough.count_down();
      if (!response) break;
      EXPECT_TRUE(response->Ok());
      ++answered;
    }
    // The server must be dead and reaped before its database is opened here.
    killer.join();

    Database db(folder.path / "tharn.db");
    EXPECT_EQ(db.One<std::string>("PRAGMA integrity_check"), "ok");
    // The last answered report was sent with the title that answered now holds. One written but
    // not answered may be there as well, which is fine.
    EXPECT_TRUE(db.Exists("SELECT 1 FROM error_reports WHERE title = ?", std::to_string(answered)));
    EXPECT_THAT(*db.One<std::string>("SELECT password_hash FROM accounts"),
                HasSubstr("$argon2id$v=19$m=65536"));
  }
  // Each round answers at least as many as its killAfter: 1 + 40 + 700 = 741.
  EXPECT_GE(answered, 741);
}

}  // namespace
}  // namespace tharn::server
