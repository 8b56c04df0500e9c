// Serves form posts over HTTPS. One thread polls every connection and answers whatever can be
// answered at once; the few requests that must hash a password are parked and answered by a worker,
// so that they hold up nobody.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/http/certificate.h"
#include "server/http/message.h"

struct MHD_Daemon;

namespace tharn::server {

// What the server lets connections hold. A connection that has not yet sent its first request may
// be anybody's, so it gets little time; one address may not hold the room that everybody shares.
struct ConnectionLimits {
  unsigned total = 10'000;
  unsigned perAddress = 64;             // friends behind one router share an address
  unsigned secondsToFirstRequest = 10;  // of silence, from connecting until a request is whole
  unsigned idleSeconds = 120;           // of silence, once one has come
};

class HttpsServer {
 public:
  struct Handlers {
    std::function<std::optional<Response>(const Request&)>
        quick;  // nothing: the request needs `slow`
    std::function<Response(const Request&)> slow;
  };

  // Listens on an IPv4 address until destroyed. Throws when it cannot.
  HttpsServer(const std::string& address, int port, Certificate certificate, std::string apiPath,
              Handlers handlers, ConnectionLimits limits = {});
  ~HttpsServer();

 private:
  struct Exchange;
  struct Callbacks;

  std::optional<Response> Route(Exchange& exchange, std::string_view method,
                                std::string_view path) const;
  bool Park(Exchange& exchange);
  void Work();

  Certificate certificate_;
  std::string apiPath_;
  Handlers handlers_;
  ConnectionLimits limits_;
  MHD_Daemon* daemon_ = nullptr;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Exchange*> parked_;
  bool stopping_ = false;
  std::vector<std::jthread> workers_;
};

}  // namespace tharn::server
