// A real server confined to one core, on a database of a chosen size, and clients that put it under
// load.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "server/game_server.h"
#include "server/https_client.h"
#include "server/storage/database.h"
#include "support/scratch_folder.h"

namespace tharn::server {

struct Load {
  double perSecond = 0;
  double medianMilliseconds = 0;
  double p99Milliseconds = 0;
};

class BenchServer {
 public:
  // `prepare` may add to the database before the server opens it. Every account has the password
  // `digest`.
  explicit BenchServer(
      int accounts,
      const std::function<void(Database&, const std::vector<int>& accountIds)>& prepare);

  // `from` is the loopback address that the client connects from, which stands for its machine.
  HttpsClient Connect(const std::string& from = {}) const {
    return {server_->Url(), server_->CertificateFile(), from};
  }
  int Port() const { return server_->Port(); }

  // Each of the clients, numbered from 0, repeats `request` over its own connection. It must return
  // the answer, and a failure ends the benchmark.
  Load Measure(
      int clients, int requestsEach,
      const std::function<std::optional<Response>(HttpsClient&, int client)>& request) const;

  const std::string digest;
  std::vector<int> accountIds;

 private:
  ScratchFolder folder_;
  std::optional<GameServer> server_;
};

}  // namespace tharn::server
