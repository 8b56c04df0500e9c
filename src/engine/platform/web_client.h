// Form posts that do not block the frame.
//
//   const Answer answer = co_await Use<WebClient>().Post(url, {{"id", 7}, {"name", name}}, 10);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/strings.h"
#include "engine/scene/routine.h"

namespace tharn {

class World;

struct FormField {
  FormField(std::string name, FillValue value)
      : name(std::move(name)), value(std::move(value.text)) {}

  std::string name;
  std::string value;
};

// Sent in order; a name may be repeated.
using Form = std::vector<FormField>;

std::string EncodeForm(const Form& form);

struct WebRequest {
  std::string url;
  Form form;
  float timeout = 0;  // real seconds; 0 for none
};

struct Answer {
  // False after a transport error, a time-out or an HTTP error status.
  explicit operator bool() const { return error.empty(); }

  std::string text;
  std::string error;
};

// What carries requests: HTTPS in the game, a direct call to a server in tests.
class WebTransport {
 public:
  using Reply = std::function<void(Answer)>;

  virtual ~WebTransport() = default;
  // `reply` is called once, from a later Poll.
  virtual void Send(WebRequest request, Reply reply) = 0;
  virtual void Poll() = 0;
};

class WebClient {
 public:
  WebClient(World& world, std::unique_ptr<WebTransport> transport);

  // If the waiting routine dies, the request still goes out and its answer is dropped.
  Task<Answer> Post(std::string url, Form form, float timeout = 0);
  // For a request whose answer does not matter.
  void Send(std::string url, Form form);
  int PendingCount() const { return pending_; }

 private:
  void Dispatch(WebRequest request, WebTransport::Reply reply);

  std::unique_ptr<WebTransport> transport_;
  int pending_ = 0;
};

}  // namespace tharn
