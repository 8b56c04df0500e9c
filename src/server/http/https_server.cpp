#include "server/http/https_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <microhttpd.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

namespace tharn::server {
namespace {

constexpr std::size_t kMaxBodyBytes = 512 * 1024;
constexpr int kWorkers = 2;
constexpr std::size_t kMaxParked = 256;
constexpr const char* kTlsVersions = "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2";
constexpr std::string_view kEndpointSuffix = ".php";

// The socket is ours rather than the library's, so that a failure can say what went wrong.
int Listen(const std::string& address, int port) {
  sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
  if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
    throw std::runtime_error(fmt::format("\"{}\" is not an IPv4 address", address));
  }
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int yes = 1;
  if (listener < 0 || setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
      bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
      listen(listener, SOMAXCONN) != 0) {
    const int error = errno;
    if (listener >= 0) close(listener);
    throw std::system_error(error, std::generic_category(),
                            fmt::format("Cannot listen on {}:{}", address, port));
  }
  return listener;
}

std::string AddressOf(MHD_Connection* connection) {
  const sockaddr* peer =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)->client_addr;
  std::array<char, INET_ADDRSTRLEN> text{};
  inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(peer)->sin_addr, text.data(),
            text.size());
  return text.data();
}

enum class Closing { No, Yes };

// The body is not copied: it lives in the exchange until the library reports the request complete.
MHD_Result Send(MHD_Connection* connection, Response& response, Closing closing = Closing::No) {
  MHD_Response* answer = MHD_create_response_from_buffer(response.body.size(), response.body.data(),
                                                         MHD_RESPMEM_PERSISTENT);
  if (!answer) return MHD_NO;
  MHD_add_response_header(answer, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
  if (closing == Closing::Yes) MHD_add_response_header(answer, MHD_HTTP_HEADER_CONNECTION, "close");
  const MHD_Result result =
      MHD_queue_response(connection, static_cast<unsigned>(response.status), answer);
  MHD_destroy_response(answer);
  return result;
}

Response Busy() { return {Status::Unavailable, "The server is busy."}; }

// Two lengths that differ leave it open where this request ends and the next begins, and the
// library would quietly take the first.
bool HasOneLength(MHD_Connection* connection) {
  struct Lengths {
    const char* first = nullptr;
    bool differ = false;
  } lengths;
  MHD_get_connection_values(
      connection, MHD_HEADER_KIND,
      [](void* state, MHD_ValueKind, const char* name, const char* value) {
        auto& seen = *static_cast<Lengths*>(state);
        if (strcasecmp(name, MHD_HTTP_HEADER_CONTENT_LENGTH) != 0) return MHD_YES;
        if (!seen.first) seen.first = value;
        seen.differ = seen.differ || std::string_view(seen.first) != value;
        return MHD_YES;
      },
      &lengths);
  return !lengths.differ;
}

}  // namespace

struct HttpsServer::Exchange {
  MHD_Connection* connection = nullptr;
  Request request;
  std::size_t received = 0;
  std::optional<Response> response;
};

struct HttpsServer::Callbacks {
  // Called once for the headers, once per piece of the body, once at its end, and again after a
  // parked request resumes.
  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* path,
                              const char* method, const char*, const char* data, std::size_t* size,
                              void** state) {
    auto& server = *static_cast<HttpsServer*>(self);
    if (!*state) {
      auto* exchange = new Exchange{
          connection, {.endpoint = {}, .body = {}, .address = AddressOf(connection)}, 0, {}};
      *state = exchange;
      if (HasOneLength(connection)) return MHD_YES;
      exchange->response = Response{Status::BadRequest, "The request has two lengths."};
      return Send(connection, *exchange->response, Closing::Yes);
    }
    auto& exchange = *static_cast<Exchange*>(*state);
    if (*size > 0) {
      exchange.received += *size;
      if (exchange.received <= kMaxBodyBytes) exchange.request.body.append(data, *size);
      *size = 0;
      // An answer can only follow the whole body, and we do not wait for the end of an absurd one.
      return exchange.received > 8 * kMaxBodyBytes ? MHD_NO : MHD_YES;
    }
    // Whoever has sent a whole request has spoken, and is given the time of a player in a menu.
    MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT,
                              server.limits_.idleSeconds);
    if (!exchange.response) exchange.response = server.Route(exchange, method, path);
    if (!exchange.response) {
      if (server.Park(exchange)) return MHD_YES;
      exchange.response = Busy();
    }
    return Send(connection, *exchange.response);
  }

  // A connection starts on the short time of a stranger. The library walks every connection whose
  // time differs from its own default at each wake-up, so the default is the idle time of players,
  // who are many, and only strangers that have yet to send a request are walked.
  static void OnConnection(void* self, MHD_Connection* connection, void**,
                           MHD_ConnectionNotificationCode code) {
    if (code != MHD_CONNECTION_NOTIFY_STARTED) return;
    MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT,
                              static_cast<HttpsServer*>(self)->limits_.secondsToFirstRequest);
  }

  static void OnCompleted(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*state);
    *state = nullptr;
  }
};

HttpsServer::HttpsServer(const std::string& address, int port, Certificate certificate,
                         std::string apiPath, Handlers handlers, ConnectionLimits limits)
    : certificate_(std::move(certificate)),
      apiPath_(std::move(apiPath)),
      handlers_(std::move(handlers)),
      limits_(limits) {
  daemon_ = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_TLS | MHD_ALLOW_SUSPEND_RESUME,
                             0, nullptr, nullptr, &Callbacks::OnRequest, this,               //
                             MHD_OPTION_LISTEN_SOCKET, Listen(address, port),                //
                             MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::OnCompleted, nullptr,  //
                             MHD_OPTION_CONNECTION_LIMIT, limits_.total,                     //
                             MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.perAddress,         //
                             MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::OnConnection, this,   //
                             MHD_OPTION_CONNECTION_TIMEOUT, limits_.idleSeconds,             //
                             MHD_OPTION_HTTPS_MEM_CERT, certificate_.pem.c_str(),            //
                             MHD_OPTION_HTTPS_MEM_KEY, certificate_.keyPem.c_str(),          //
                             MHD_OPTION_HTTPS_PRIORITIES, kTlsVersions, MHD_OPTION_END);
  if (!daemon_) {
    throw std::runtime_error(
        fmt::format("Cannot serve HTTPS with {} and its key", certificate_.file.string()));
  }
  for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
}

HttpsServer::~HttpsServer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  workers_
      .clear();  // they resume every parked connection, which the library demands before it stops
  MHD_stop_daemon(daemon_);
}

std::optional<Response> HttpsServer::Route(Exchange& exchange, std::string_view method,
                                           std::string_view path) const {
  if (!path.starts_with(apiPath_) || !path.ends_with(kEndpointSuffix))
    return Response{Status::NotFound, "Not found."};
  if (method != MHD_HTTP_METHOD_POST) return Response{Status::MethodNotAllowed, "Post a form."};
  if (exchange.received > kMaxBodyBytes)
    return Response{Status::TooLarge, "The form is too large."};
  path.remove_prefix(apiPath_.size());
  path.remove_suffix(kEndpointSuffix.size());
  exchange.request.endpoint = path;
  return handlers_.quick(exchange.request);
}

bool HttpsServer::Park(Exchange& exchange) {
  const std::lock_guard lock(mutex_);
  if (stopping_ || parked_.size() >= kMaxParked) return false;
  MHD_suspend_connection(exchange.connection);
  parked_.push_back(&exchange);
  wake_.notify_one();
  return true;
}

void HttpsServer::Work() {
  while (true) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !parked_.empty(); });
    if (parked_.empty()) return;
    Exchange& exchange = *parked_.front();
    parked_.pop_front();
    const bool stopping = stopping_;
    lock.unlock();

    exchange.response = stopping ? Busy() : handlers_.slow(exchange.request);
    MHD_resume_connection(exchange.connection);
  }
}

}  // namespace tharn::server
