/*
 * Encodes forms and sends them through a transport that is polled from the world's Network phase.
 * Dispatch counts each request until its reply, and Post lets a routine wait on a slot which that
 * reply fills.
 */
#include "engine/platform/web_client.h"

#include <fmt/format.h>

#include "engine/scene/world.h"

namespace tharn {
namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    // A space becomes %20 and the two bytes of a UTF-8 é become %C3%A9; without the cast a
    // negative char would be formatted with a minus sign.
    out += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
}

}  // namespace

std::string EncodeForm(const Form& form) {
  std::string body;
  for (const FormField& field : form) {
    if (!body.empty()) body += '&';
    AppendEscaped(body, field.name);
    body += '=';
    AppendEscaped(body, field.value);
  }
  return body;
}

WebClient::WebClient(World& world, std::unique_ptr<WebTransport> transport)
    : transport_(std::move(transport)) {
  world.EachFrame(Phase::Network, [this] { transport_->Poll(); });
}

void WebClient::Dispatch(WebRequest request, WebTransport::Reply reply) {
  ++pending_;
  // The callback holds `this`, so the client must outlive the transport's last reply.
  transport_->Send(std::move(request), [this, reply = std::move(reply)](Answer answer) {
    --pending_;
    reply(std::move(answer));
  });
}

Task<Answer> WebClient::Post(std::string url, Form form, float timeout) {
  // Shared, so that a reply arriving after the time-out still has somewhere to write when this
  // coroutine's frame is gone.
  const auto result = std::make_shared<std::optional<Answer>>();
  Dispatch({std::move(url), std::move(form), timeout},
           [result](Answer answer) { *result = std::move(answer); });
  // The time-out is kept here too, so that it holds on a simulated clock.
  const auto answered = [result] { return result->has_value(); };
  co_await (timeout > 0 ? WaitUntil(answered, timeout) : WaitUntil(answered));
  co_return result->value_or(Answer{.error = "Request timeout"});
}

void WebClient::Send(std::string url, Form form) {
  Dispatch({std::move(url), std::move(form)}, [](Answer) {});
}

}  // namespace tharn
