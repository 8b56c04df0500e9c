/*
 * Runs a client's web requests straight through the server's Api in the same process and lets a
 * test delay, replace or alter the answers. Send settles each answer at once and queues it with a
 * due time, and Poll hands over those whose time on the world's real-time clock has come. The
 * transport holds the link by reference, so a change to the link counts from the next request.
 */
#include "support/game/web_link.h"

#include <fmt/format.h>

#include <deque>

#include "engine/scene/world.h"
#include "server/api/api.h"

namespace tharn {
namespace {

class DirectTransport : public WebTransport {
 public:
  DirectTransport(WebLink& link, server::Api& api, World& world)
      : link_(link), api_(api), world_(world) {}

  void Send(WebRequest request, Reply reply) override {
    const std::string endpoint = std::filesystem::path(request.url).stem();
    link_.sent.push_back({endpoint, request.form});
    Answer answer = Ask(endpoint, request.form);
    // Canned answers and refused connections pass through here too, not just what the server said.
    if (link_.tamper.contains(endpoint)) link_.tamper[endpoint](answer);
    underWay_.push_back({world_.clock.realTime + link_.delay, std::move(answer), std::move(reply)});
  }

  void Poll() override {
    // The queue is emptied before the loop, so a reply that sends another request adds to the new
    // queue instead of the one being walked. That request waits for the next Poll, even with a
    // delay of 0.
    for (Delivery& delivery : std::exchange(underWay_, {})) {
      if (delivery.due <= world_.clock.realTime) {
        delivery.reply(std::move(delivery.answer));
      } else {
        underWay_.push_back(std::move(delivery));
      }
    }
  }

 private:
  struct Delivery {
    double due;
    Answer answer;
    Reply reply;
  };

  Answer Ask(const std::string& endpoint, const Form& form) {
    if (link_.down) return {.error = "Connection refused"};
    if (link_.canned.contains(endpoint)) return link_.canned[endpoint];
    server::Response response = api_.Handle({endpoint, EncodeForm(form)});
    if (response.Ok()) return {.text = std::move(response.body)};
    const int status = static_cast<int>(response.status);
    link_.refusals.push_back(fmt::format("{}: {} {}", endpoint, status, response.body));
    return {.text = std::move(response.body), .error = fmt::format("HTTP {}", status)};
  }

  WebLink& link_;
  server::Api& api_;
  World& world_;
  std::deque<Delivery> underWay_;
};

}  // namespace

std::string WebLink::Sent::Field(std::string_view name) const {
  const auto found = std::ranges::find(form, name, &FormField::name);
  return found == form.end() ? "" : found->value;
}

std::vector<WebLink::Sent> WebLink::SentTo(std::string_view endpoint) const {
  std::vector<Sent> found = sent;
  std::erase_if(found, [&](const Sent& request) { return request.endpoint != endpoint; });
  return found;
}

std::unique_ptr<WebTransport> WebLink::MakeTransport(server::Api& api, World& world) {
  return std::make_unique<DirectTransport>(*this, api, world);
}

}  // namespace tharn
