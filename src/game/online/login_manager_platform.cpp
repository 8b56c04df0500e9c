// The platform's games service, where there is one: its sign-in, and the friends that it knows.
#include "base/log.h"
#include "engine/platform/games_services.h"
#include "game/assets/main_text.h"
#include "game/localisation/texts.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"

namespace tharn {
namespace {

constexpr float kSignInPatience = 10;  // game seconds from the program's start

struct SteamFriendList {
  std::vector<std::string> list;

  THARN_RECORD(list)
};

}  // namespace

// Where signIn is empty, or the sign-in fails, the name, id and friends stay as they were. On
// success the three are filled with no co_await in between, so AddFriendsFromPlaystore, which
// wakes on the name, finds the friends in place too.
Routine LoginManager::SignInToPlatform() {
  if (!Use<GamesServices>().signIn) co_return;
  std::optional<PlatformUser> signedIn = co_await Use<GamesServices>().signIn();
  if (!signedIn) {
    Log::Error("Authentication failed.");
    co_return;
  }
  Log::Info("Authentication successful!");
  playstoreUsername = std::move(signedIn->userName);
  playstoreUserid = std::move(signedIn->id);
  Log::Info("Platform user {}, id {}", playstoreUsername, playstoreUserid);
  platformFriends_ = std::move(signedIn->friendNames);
}

void LoginManager::SendAuthCodeToServer(std::string authCode) {
  // Kept in the member, since UpdatePlayerCo sends it again with later refreshes.
  playstoreAuthcode = std::move(authCode);
  StartRoutine(LoginAndroidCo());
}

Routine LoginManager::LoginAndroidCo() {
  // OnPauseChanged does not reconnect while this is false, so a resume during the request leaves
  // the connection alone.
  loginSuccess = false;
  const Answer answer =
      co_await WebApi::PostForm("login_playstore", {{"username", playstoreUsername},
                                                    {"playstore_user_id", playstoreUserid},
                                                    {"auth_code", playstoreAuthcode}});
  if (std::shared_ptr<UserData> record = ReadAccount(answer)) {
    BeginSession(std::move(record));
    OnLoginSuccess(false);
  } else {
    FailLogin(answer);
  }
}

Routine LoginManager::AddFriendsFromPlaystore() {
  // Called at second 3 without a sign-in, this waits until just past second 10; called at second
  // 40 it does not wait at all.
  co_await WaitUntil([this] { return !playstoreUsername.empty() || GameTime() > kSignInPatience; });
  if (platformFriends_.empty()) {
    Log::Info("No friends to add");
    co_return;
  }
  const Answer answer = co_await WebApi::Post(
      "friends_add_fromandroid", {WebApi::kPassword,
                                  WebApi::kUserId,
                                  {"friendsJson", ToJson(SteamFriendList{platformFriends_})}});
  if (!answer) co_return;
  const int added = ParseInt(answer.text).value_or(0);
  if (added > 0) {
    MainText::Show(Fill("<color=green>+{0} {1}</color>.", added, Texts::Instance().friends), 2);
  } else {
    constexpr size_t kExcerptBytes = 300;
    // The password is taken out before the cut, as a cut through its middle would leave a piece
    // that no longer matches.
    Log::Info("Friends from the platform: {}",
              ClipUtf8(WebApi::WithoutPassword(answer.text), kExcerptBytes));
  }
}

}  // namespace tharn
