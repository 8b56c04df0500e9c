/*
 * Builds the requests to the game server and sends them through PostForm, which makes the address
 * and logs failures. Post and PostAsAccount differ in which id they send, and both go through
 * PostAs, which puts the credentials into the form. Send starts a routine on the login manager and
 * drops the answer. Text from the server passes through WithoutPassword before it reaches the log.
 */
#include "game/online/web_api.h"

#include <algorithm>

#include "base/log.h"
#include "game/online/login_manager.h"
#include "game/settings.h"

namespace tharn::WebApi {
namespace {

// The member pointer selects the character's own id or that of the main character.
Task<Answer> PostAs(int UserData::* id, std::string endpoint, Form fields, float timeout) {
  const std::shared_ptr<UserData> user = LoginManager::Instance()->user;
  if (!user) {
    Log::Warning("{}: not sent, as nobody is logged in", endpoint);
    co_return Answer{.error = "Not logged in"};
  }
  const FormField credentials[] = {{kUserId.name, (*user).*id}, {kPassword.name, user->password}};
  // Marks where the next missing credential goes. A form of just "door_id" becomes "user_id",
  // "password", "door_id"; a field that is already there keeps its place and gets its value
  // overwritten.
  auto front = fields.begin();
  for (const FormField& credential : credentials) {
    const auto place = std::ranges::find(fields, credential.name, &FormField::name);
    if (place != fields.end()) {
      place->value = credential.value;
    } else {
      // Inserting can invalidate iterators, so the position is taken anew from the result.
      front = std::next(fields.insert(front, credential));
    }
  }
  co_return co_await PostForm(std::move(endpoint), std::move(fields), timeout);
}

// Takes its arguments by value, so they live in the routine after Send has returned.
Routine PostAndForget(std::string endpoint, Form fields, float timeout) {
  co_await Post(std::move(endpoint), std::move(fields), timeout);
}

bool IsValueCharacter(char c) {
  // The backslash ends a value as well, which stops at the closing quote of JSON quoted inside
  // other JSON.
  return std::string_view("\",}]\\ \t\r\n").find(c) == std::string_view::npos;
}

}  // namespace

Task<Answer> PostForm(std::string endpoint, Form form, float timeout) {
  const std::string url =
      fmt::format("{}{}{}.php", Use<GameSettings>().serverAddress, Cst::API_PATH, endpoint);
  Answer answer = co_await Use<WebClient>().Post(url, std::move(form), timeout);
  // The endpoint is needed here, so it must not be moved into the address above.
  if (!answer) Log::Error("{}: {}", endpoint, WithoutPassword(answer.error));
  co_return answer;
}

Task<Answer> Post(std::string endpoint, Form fields, float timeout) {
  return PostAs(&UserData::id, std::move(endpoint), std::move(fields), timeout);
}

Task<Answer> PostAsAccount(std::string endpoint, Form fields) {
  return PostAs(&UserData::main_id, std::move(endpoint), std::move(fields), 0);
}

void Send(std::string endpoint, Form fields, float timeout) {
  LoginManager::Instance()->StartRoutine(
      PostAndForget(std::move(endpoint), std::move(fields), timeout));
}

// A digest is one word, so it is enough to drop the word after the key. That also copes with JSON
// that is cut short, has lost a quote, or is quoted inside other JSON.
std::string WithoutPassword(std::string_view text) {
  constexpr std::string_view kKey = "\"password";
  constexpr std::string_view kBeforeValue = "\"\\: \t\r\n";
  std::string blanked;
  // {"password":"ab12","id":7} comes out as {"password":"","id":7}. The text shrinks past the key
  // on each turn, so the loop ends.
  for (size_t key = text.find(kKey); key != text.npos; key = text.find(kKey)) {
    const size_t value =
        std::min(text.find_first_not_of(kBeforeValue, key + kKey.size()), text.size());
    blanked += text.substr(0, value);
    text.remove_prefix(value);
    while (!text.empty() && IsValueCharacter(text.front())) text.remove_prefix(1);
  }
  return blanked.append(text);
}

void LogUnreadable(const Answer& answer) {
  constexpr size_t kExcerptBytes = 300;
  Log::Error("Unreadable answer: {}", ClipUtf8(WithoutPassword(answer.text), kExcerptBytes));
}

}  // namespace tharn::WebApi
