// One client's way to the web API, inside the process, and what may go wrong on it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/web_client.h"

namespace tharn {

namespace server {
class Api;
}

class WebLink {
 public:
  struct Sent {
    // Empty when the form lacks it.
    std::string Field(std::string_view name) const;

    std::string endpoint;
    Form form;
  };

  double delay = 0;   // seconds until an answer arrives; the server acts at once
  bool down = false;  // every request fails
  // By endpoint: what comes back instead, without the server hearing of the request.
  std::map<std::string, Answer> canned;
  // By endpoint: changes the server's answer on its way.
  std::map<std::string, std::function<void(Answer&)>> tamper;

  void Fail(const std::string& endpoint) { canned[endpoint] = {.error = "Connection refused"}; }
  void Reply(const std::string& endpoint, std::string text) {
    canned[endpoint] = {.text = std::move(text)};
  }

  // Oldest first.
  std::vector<Sent> sent;
  std::vector<Sent> SentTo(std::string_view endpoint) const;
  // The answers with an error status, as "endpoint: 409 text".
  std::vector<std::string> refusals;

  // Both this link and the server must outlive it.
  std::unique_ptr<WebTransport> MakeTransport(server::Api& api, World& world);
};

}  // namespace tharn
