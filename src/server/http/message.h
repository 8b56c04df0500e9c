// What goes into the web API and what comes out of it, apart from how it travels.
#pragma once

#include <stdexcept>
#include <string>

namespace tharn::server {

enum class Status {
  Ok = 200,
  BadRequest = 400,
  Unauthorized = 401,
  Forbidden = 403,
  NotFound = 404,
  MethodNotAllowed = 405,
  Conflict = 409,
  TooLarge = 413,
  TooManyRequests = 429,
  InternalError = 500,
  Unavailable = 503,
  StorageFull = 507,
};

struct Request {
  std::string endpoint;               // "login", without the path and ".php"
  std::string body;                   // the URL-encoded form
  std::string address = "127.0.0.1";  // who sent it
};

struct Response {
  Status status = Status::Ok;
  std::string body;

  bool Ok() const { return status == Status::Ok; }
};

// Ends a request without changing anything: its transaction is rolled back and the text is the
// answer. The sentences that the client compares are refusals with Status::Ok.
class Refusal : public std::runtime_error {
 public:
  Refusal(Status status, const std::string& text) : std::runtime_error(text), status_(status) {}

  Response Answer() const { return {status_, what()}; }

 private:
  Status status_;
};

inline void Require(bool condition, Status status, const char* text) {
  if (!condition) throw Refusal(status, text);
}

}  // namespace tharn::server
