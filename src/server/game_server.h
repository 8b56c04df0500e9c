// The whole server, running on threads of its own for as long as this object lives: the web API
// over HTTPS on a TCP port, and the rooms on the UDP port of the same number. `tharn-server` is
// this class, and so is the server inside the game.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/accounts/passwords.h"
#include "server/options.h"

namespace tharn::server {

struct ServerSettings {
  std::filesystem::path data;  // the folder of the database and the certificate; made when missing
  std::string listen = "127.0.0.1";
  int port = 0;  // 0: any free one

  // Without a certificate the server signs its own, which is valid for loopback, `listen` and
  // `hostNames`.
  std::filesystem::path certificate{}, key{};
  std::vector<std::string> hostNames{};

  Options options{};
  HashCost hashCost = HashCost::Real;
};

class GameServer {
 public:
  // Ready for requests on return. Throws std::exception with a sentence for the user when it cannot
  // start.
  explicit GameServer(const ServerSettings& settings);
  ~GameServer();

  int Port() const;
  // "https://127.0.0.1:8443/"
  std::string Url() const;
  // What a client has to trust.
  std::filesystem::path CertificateFile() const;

 private:
  struct Parts;

  std::unique_ptr<Parts> parts_;
};

// Every open connection is a file, and a process is usually allowed only 1,024 until it asks.
void RaiseOpenFileLimit();

// An answer takes a few hundred kilobytes and gives them back. Left to itself, the allocator would
// hand the free top of a thread's heap back to the system after every answer, and the next answer
// would fault each page in again.
void KeepFreedMemory();

}  // namespace tharn::server
