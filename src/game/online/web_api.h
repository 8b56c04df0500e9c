// The game server's web API. A request is its endpoint, its fields and what it does with the
// answer:
//
//   const Answer answer = co_await WebApi::Post("open_door", {{"id", id}}, WebApi::kTimeout);
//   if (!answer) co_return;
//
// Failures are logged here. Nothing is retried.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/record.h"
#include "engine/platform/web_client.h"

namespace tharn::WebApi {

// Real seconds, for the requests that do not wait as long as it takes.
inline constexpr float kTimeout = 10;

// Where a form of Post is to carry the credentials, when that is not in front of its fields:
//   WebApi::Post("open_door", {{"door_id", id}, WebApi::kUserId, WebApi::kPassword});
inline const FormField kUserId{"user_id", ""};
inline const FormField kPassword{"password", ""};

// Sends the logged-in character's "user_id" and "password": in the places that the fields give
// them, else in front of the fields. Fails when nobody is logged in.
Task<Answer> Post(std::string endpoint, Form fields = {}, float timeout = 0);
// As Post, for what concerns the whole account: "user_id" is that of its main character.
Task<Answer> PostAsAccount(std::string endpoint, Form fields = {});
// Sends just this form: for requests that need no login, or that name the player in another way.
Task<Answer> PostForm(std::string endpoint, Form form, float timeout = 0);
// As Post, when the answer does not matter. It goes on whatever becomes of the caller.
void Send(std::string endpoint, Form fields = {}, float timeout = 0);

// The text with the value of every "password" key blanked, whether or not it is well-formed JSON.
// An answer goes through this before it is logged or reported.
std::string WithoutPassword(std::string_view text);

void LogUnreadable(const Answer& answer);

// The record in an answer. Nothing after a failed request, or when it is no such record.
template <Record T>
std::optional<T> Read(const Answer& answer) {
  if (!answer) return std::nullopt;
  std::optional<T> record = FromJson<T>(answer.text);
  if (!record) LogUnreadable(answer);
  return record;
}

}  // namespace tharn::WebApi
