/*
 * Starts and stops the whole server as one object. Building Parts locks the data folder, loads or
 * makes the certificate and sets up the API; only then does the constructor of GameServer listen,
 * first for the rooms and then for HTTPS on the port that the rooms got. The API asks the rooms
 * about seats and masters through callbacks, so the rooms must be there before the first request
 * comes in. Two free functions tune the process itself and need no server.
 */
#include "server/game_server.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <optional>
#include <system_error>

#include "base/crypto.h"
#include "base/date.h"
#include "game/data/cst.h"
#include "rooms/service/hosted_service.h"
#include "server/api/api.h"
#include "server/http/https_server.h"

namespace tharn::server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEveryAddress = "0.0.0.0";
constexpr int kTriesForFreePort = 20;

// Two servers on one database would each know only half of who is online. The lock dies with the
// process.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder) {
    // create_directories is true only when it made the folder, so one that was already there keeps
    // its permissions.
    if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
    // A flock lasts as long as a descriptor of the same opening is held. O_CLOEXEC keeps a program
    // started from here from inheriting it and holding the folder after the server is gone.
    descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0)
      throw std::system_error(errno, std::generic_category(), "Cannot open " + folder.string());
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
      // The destructor does not run for an object whose constructor throws, so the descriptor is
      // closed by hand.
      close(descriptor_);
      throw std::runtime_error(fmt::format("Another server is already using {}", folder.string()));
    }
  }
  FolderLock(const FolderLock&) = delete;
  ~FolderLock() { close(descriptor_); }

 private:
  int descriptor_ = -1;
};

Certificate CertificateFor(const ServerSettings& settings) {
  if (!settings.certificate.empty()) return LoadCertificate(settings.certificate, settings.key);
  std::vector<std::string> names = settings.hostNames;
  if (settings.listen != kEveryAddress) names.push_back(settings.listen);
  return OwnCertificate(settings.data, names);
}

std::string PublicHost(const ServerSettings& settings) {
  if (!settings.hostNames.empty()) return settings.hostNames.front();
  return settings.listen == kEveryAddress ? "127.0.0.1" : settings.listen;
}

}  // namespace

// Declared in the order of starting: requests are the first thing to stop.
struct GameServer::Parts {
  explicit Parts(const ServerSettings& settings)
      : host(PublicHost(settings)),
        lock(settings.data),
        certificate(CertificateFor(settings)),
        api({.database = settings.data / "tharn.db",
             .options = settings.options,
             .clock = SystemTime,
             .seed = SecureRandomNumber(),
             .hashCost = settings.hashCost,
             .issueRoomTicket =
                 [this](std::string userId) { return rooms->IssueTicket(std::move(userId)); },
             .isInRoomService =
                 [this](const std::string& userId) { return rooms->IsConnected(userId); },
             .isSeated =
                 [this](const std::string& userId, const std::string& region,
                        const std::string& room) { return rooms->IsSeated(userId, region, room); },
             .isMaster =
                 [this](const std::string& userId, const std::string& region,
                        const std::string& room) {
                   return rooms->IsMaster(userId, region, room);
                 }}) {}

  void Listen(const std::string& address, int port) {
    // With port 0 the system picks the number here, and HTTPS then asks for the same one. On
    // another try emplace destroys the earlier rooms first, which frees their port.
    rooms.emplace(rooms::Address{.host = address, .port = port});
    https.emplace(
        address, rooms->Port(), certificate, std::string(Cst::API_PATH),
        HttpsServer::Handlers{
            .quick = [this](const Request& request) { return api.HandleIfQuick(request); },
            .slow = [this](const Request& request) { return api.Handle(request); }});
  }

  std::string host;
  // Comes before the certificate and the API, because it makes the folder that both of them use.
  FolderLock lock;
  Certificate certificate;
  Api api;
  std::optional<rooms::HostedService> rooms;
  std::optional<HttpsServer> https;
};

GameServer::GameServer(const ServerSettings& settings) : parts_(std::make_unique<Parts>(settings)) {
  // https stays empty when Listen throws, which keeps the loop going. A fixed port such as 8443
  // fails at the first error; with port 0 an address in use is tried up to 20 times.
  for (int tries = 1; !parts_->https; ++tries) {
    try {
      parts_->Listen(settings.listen, settings.port);
    } catch (const std::system_error& error) {
      // A number that was free for UDP may be taken for TCP.
      if (settings.port != 0 || error.code() != std::errc::address_in_use ||
          tries == kTriesForFreePort)
        throw;
    }
  }
}

// Defined here because unique_ptr can delete Parts only where the type is complete.
GameServer::~GameServer() = default;

int GameServer::Port() const { return parts_->rooms->Port(); }

std::string GameServer::Url() const { return fmt::format("https://{}:{}/", parts_->host, Port()); }

fs::path GameServer::CertificateFile() const { return parts_->certificate.file; }

void RaiseOpenFileLimit() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  // A process may raise its soft limit as far as the hard one without privileges.
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

void KeepFreedMemory() {
  // Fixing one threshold stops the allocator from raising the other by itself, so both are set:
  // blocks below 4 MiB come from the heap, and each heap keeps up to 8 MiB free at its top.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

}  // namespace tharn::server
