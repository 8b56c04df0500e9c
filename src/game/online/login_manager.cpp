// Logging in and out, and the menu's two faces that go with that.
#include "game/online/login_manager.h"

#include "base/crypto.h"
#include "base/log.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "engine/ui/text_field.h"
#include "game/assets/main_text.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/wb_reward.h"
#include "game/localisation/texts.h"
#include "game/menu/main_menu.h"
#include "game/menu/pages.h"
#include "game/online/disconnected_sreen.h"
#include "game/online/invites_manager.h"
#include "game/online/ladder_checks.h"
#include "game/online/network_controller.h"
#include "game/online/room_controller.h"
#include "game/online/stored_login.h"
#include "game/online/text_input.h"
#include "game/online/web_api.h"
#include "game/settings.h"
#include "game/sheet/pet_upgrades_popup.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// The name by which the server knows this client's kind.
constexpr const char* kPlatform = "android";

// A row that leaves out the third value gets `always` false, so the player's stored choice
// outlives every login. A row with true is written again each time the defaults are.
struct PreferenceDefault {
  const char* key;
  const char* value;
  bool always = false;  // even over the player's choice
};

// The values are text, since they are written and read back as strings: "false" here is a word,
// not a boolean. FullAuto is read as an integer and is not among these rows.
constexpr PreferenceDefault kPreferenceDefaults[] = {
    {"WayToMove", "joystick"},
    {"JoystickPosition", "right"},
    {"DetailedSkills", "false"},
    {"Mute_Music", "false"},
    {"Mute_All", "false"},
    {"HideAura", "false"},
    {"RefuseLadder", "false"},
    {"HideAllyAnims", "false"},
    {"RotateScreen", "false"},
    {"AutoPick", "false"},
    {"ShowShortcuts", "true", true},
    {"Mute_UI", "false", true},
    {"Mute_Autocasts", "false", true},
};

void WritePreferenceDefaults() {
  auto& preferences = Use<Preferences>();
  for (const auto& [key, value, always] : kPreferenceDefaults) {
    // A stored Mute_Music of "true" stays, because the key exists and `always` is false. A stored
    // Mute_UI of "true" goes back to "false", because its row sets `always`.
    if (always || !preferences.Has(key)) preferences.SetString(key, value);
  }
}

// The password field carries the digest, never the typed text, so the caller must have hashed it
// already. LoginCo does so before building the form.
Form LoginForm(const std::string& login, const std::string& digest) {
  const auto& preferences = Use<Preferences>();
  const Texts& texts = Texts::Instance();
  return {{"password", digest},
          {"username", login},
          {"language", texts.language},
          {"wanted_language", texts.wantedLanguage},
          {"login", 1},
          {"version", Use<GameSettings>().version},
          {"platform", kPlatform},
          {"way_to_move", preferences.GetString("WayToMove")},
          {"joystick_position", preferences.GetString("JoystickPosition")},
          {"fullAuto", preferences.GetInt("FullAuto")},
          {"detailed_skills", preferences.GetString("DetailedSkills")},
          {"muted_music", preferences.GetString("Mute_Music")},
          {"muted_sounds", preferences.GetString("Mute_All")}};
}

// Either poller may be missing from the menu, so each is checked by itself. ShowMenu turns them on
// and DisconnectedOutput turns them off, which keeps them from running behind the account screen.
void RunPollers(Pages& pages, bool run) {
  if (pages.invitesManager) pages.invitesManager->SetActive(run);
  if (pages.ladderChecks) pages.ladderChecks->SetActive(run);
}

}  // namespace

void DeriveTotals(UserData& record) {
  record.UpdateFields(Use<Preferences>().GetInt("FullAuto") == 1);
}

// The result is null for a failed request, for text that does not parse, and for a parsed record
// with neither an id nor a name. Callers therefore need one null check, but must look at the
// answer itself to tell a lost connection from a bad reply.
std::shared_ptr<UserData> ReadAccount(const Answer& answer) {
  std::optional<UserData> record = WebApi::Read<UserData>(answer);
  if (!record) return nullptr;
  // Any JSON object reads as a record, a proxy's error report too.
  if (record->id == 0 && record->username.empty()) {
    // For example, a reply of {"error":"x"} parses, yet leaves id at 0 and the username empty, so
    // it is logged here and refused.
    WebApi::LogUnreadable(answer);
    return nullptr;
  }
  // The totals are worked out while the record is still local, so nobody holding the shared
  // pointer sees it without them.
  DeriveTotals(*record);
  return std::make_shared<UserData>(std::move(*record));
}

// The same password always gives the same hex text, which is why a stored digest can take the
// place of a typed password at the next start.
std::string LoginManager::Encrypt(std::string_view password) { return Sha256Hex(password); }

// Signs in again with the name and digest kept by the last login. It does nothing outside the menu
// scene or when a session already stands, so returning to the menu does not log in twice. If
// either stored value is missing, the account screen opens instead.
void LoginManager::OnFirstFrame() {
  if (GetWorld().SceneName() != "menu" || loginSuccess) return;
  StartRoutine(SignInToPlatform());
  const std::string name = StoredLogin::Username();
  const std::string digest = StoredLogin::Digest();
  if (name.empty() || digest.empty()) return DisconnectedOutput();
  if (pages) pages->disconnectedScreen->ShowWaiting();
  StartRoutine(LoginCo(name, {}, digest, false));
}

Routine LoginManager::LoginCo(std::string login, std::string password,
                              std::string encryptedPassword, bool startGame) {
  loginSuccess = false;
  // A stored digest is used as it is; hashing it again would give a different text from the one
  // the server expects.
  const std::string digest = encryptedPassword.empty() ? Encrypt(password) : encryptedPassword;
  const Answer answer = co_await WebApi::PostForm("login", LoginForm(login, digest));
  // Refusals arrive as plain text, so they are tested before the answer is read as a record.
  // Otherwise a wrong password would end in FailLogin and be shown as a server fault.
  if (answer && ShowRefusal(answer.text)) {
    StoredLogin::SetUsername(login);
    DisconnectedOutput();
  } else if (std::shared_ptr<UserData> record = ReadAccount(answer)) {
    record->last_version_played = Use<GameSettings>().version;
    // The record is moved away here, so anything to be set on it must come before this line, as
    // the version does.
    BeginSession(std::move(record));
    StartRoutine(AddFriendsFromPlaystore());
    OnLoginSuccess(startGame);
  } else {
    FailLogin(answer);
  }
}

// Compares whole texts, so a refusal worded differently gives false and the caller goes on to read
// the answer as an account.
bool LoginManager::ShowRefusal(const std::string& answer) {
  if (answer == "Invalid Password. Reset possible.") {
    MainText::Show(Texts::Instance().resetPassword);
  } else if (answer == "Invalid Password. Steam reset possible.") {
    MainText::Show(Texts::Instance().resetPasswordSteam);
  } else if (answer == "Invalid Password." || answer == "Invalid Username.") {
    MainText::Show(answer, 1);
  } else {
    return false;
  }
  return true;
}

// Two cases meet here: an answer that is no account shows the server-down message, and no answer
// at all puts the no-connection tip on the account screen.
void LoginManager::FailLogin(const Answer& answer) {
  const Texts& texts = Texts::Instance();
  if (answer) {
    Log::Error("Couldnt parse user data");
    MainText::Show(texts.serverDown + "\n\n" + Use<GameSettings>().chatInviteLink);
  }
  DisconnectedOutput();
  // Written after DisconnectedOutput, so that redrawing the account screen cannot overwrite the
  // tip.
  if (!answer && pages) pages->disconnectedScreen->showTips->text = texts.noConnection;
}

// The user is replaced first, because the death block and the nickname are both taken from it. The
// record must not be null.
void LoginManager::BeginSession(std::shared_ptr<UserData> record) {
  user = std::move(record);
  ApplyDeathBlock();
  loginSuccess = true;
  Use<rooms::Client>().SetNickname(user->username);
}

void LoginManager::OnLoginSuccess(bool startGame) {
  if (pages) pages->disconnectedScreen->login_password->input->SetText({});
  Use<Preferences>().SetInt("UserId", user->id);
  // The main character's name is stored, though the nickname in the rooms is that of the character
  // being played. OnFirstFrame reads this name and digest back at the next start.
  StoredLogin::SetUsername(user->main_username);
  StoredLogin::SetDigest(user->password);
  WritePreferenceDefaults();
  // Some of those defaults overrule the player's choice, which the channels must then follow, or
  // the options would show the interface as heard while it is muted.
  SoundManager::Instance().Reset();

  const Ref<NetworkController> network = NetworkController::Instance();
  // Runs on the network controller and is not awaited, so the steps below do not wait for the
  // connection.
  network->StartRoutine(network->Connect(startGame));
  NotePetNews(*user);
  ShowPetUpgrades();
  ShowWorldbossReward();
  if (!startGame) ShowCharacterAndMenu();
}

// Lifts the block as well as setting it, so switching from a dead hardcore character to a living
// one makes play possible again.
void LoginManager::ApplyDeathBlock() {
  if (user->hardcore && user->hardcore_death) {
    BlockPlay("Dead");
  } else {
    UnblockPlay("Dead");
  }
}

void LoginManager::NotePetNews(const UserData& record) {
  for (const PetData& pet : record.pets) {
    if (pet.levelup <= 0) continue;
    // The newest report of a pet replaces the older one. If pet 7 is noted at levelup 1 and later
    // at levelup 2, one entry remains, with 2, at the end of the list.
    std::erase_if(petNews_, [&](const PetData& told) { return told.id == pet.id; });
    petNews_.push_back(pet);
  }
}

void LoginManager::ShowPetUpgrades() {
  if (!pages || !pages->petUpgradesPopup || petNews_.empty()) return;
  // The exchange empties the list as it hands it over, so the same news is not shown twice.
  // Without a popup the function has returned earlier and the news stays for a later ShowMenu.
  pages->petUpgradesPopup->Output(std::exchange(petNews_, {}));
}

void LoginManager::ShowWorldbossReward() {
  if (!user->showWBReward || !pages || !pages->wbReward) return;
  const Texts& texts = Texts::Instance();
  const Item& reward = user->wbReward;
  pages->wbReward->Output(Fill(texts.thankYouForYourHelp, "<color=orange>Vulpyro</color>"),
                          Fill(texts.yourRankWas, reward.wbRank, reward.wbTotalPlayers), reward);
}

// The session counts as not logged in while the request runs. Success replaces the whole record
// through BeginSession; failure keeps the old one.
Routine LoginManager::SwitchChara(int charaId) {
  const std::shared_ptr<UserData> before = user;
  if (!before) co_return;
  loginSuccess = false;
  const Answer answer =
      co_await WebApi::PostForm("switch_chara", {{"password", before->password}, {"id", charaId}});
  if (!user) co_return;  // logged out meanwhile

  if (std::shared_ptr<UserData> record = ReadAccount(answer)) {
    record->last_version_played = Use<GameSettings>().version;
    BeginSession(std::move(record));
    RoomController::Instance()->UpdatePlayerList();
    ShowCharacterAndMenu();
    co_return;
  }
  // The old record is still in `user`, so the session is declared valid again before the failure
  // is told. A missing answer ends quietly, while an unreadable one is shown and reported.
  loginSuccess = true;
  if (!answer) co_return;
  constexpr const char* kFailure = "Error switching Chara 722";
  MainText::Show(kFailure);
  ErrorLog(kFailure, answer.text);
}

void LoginManager::Disconnect() {
  loginSuccess = false;
  // News not yet told belongs to the account being left; kept, it would pop up in the menu of the
  // next one.
  petNews_.clear();
  CancelLadderSearch();
  NetworkController::Instance()->Disconnect();
  DisconnectedOutput();
}

Routine LoginManager::CheckReleaseVersionCor() {
  const Answer answer = co_await WebApi::PostForm(
      "check_version", {{"release_version", Use<GameSettings>().version}, {"platform", kPlatform}});
  if (!answer) co_return;
  // Any text but the exact "Up to date." counts as a refusal. Without an answer the routine has
  // already returned, so an earlier result stands.
  versionConfirmed = answer.text == "Up to date." ? 1 : -1;
  if (versionConfirmed == 1) co_return;
  if (const Ref<MainText> message = FindInScene<MainText>()) message->VersionMismatch();
}

void LoginManager::ErrorLog(std::string_view title, std::string_view description) {
  WebApi::Send("error_log",
               {{"title", WebApi::WithoutPassword(title)},
                {"description", WebApi::WithoutPassword(description)}},
               WebApi::kTimeout);
}

// Needs both `pages` and `user`, and checks neither. ShowCharacterAndMenu checks `pages` before
// calling it.
void LoginManager::ShowMenu() {
  pages->mainMenu->SetActive(true);
  pages->logoutButton->SetActive(HasText(ToLower(user->username), "grell"));
  pages->disconnectedScreen->SetActive(false);
  RunPollers(*pages, true);
  // A death in battle is learnt while there is no hub to block, and so is news of the pets.
  ApplyDeathBlock();
  ShowPetUpgrades();
}

void LoginManager::ShowCharacterAndMenu() {
  if (!pages) return Log::Error("There is no menu to show");
  ShowMenu();
  pages->GoTo("ShowPlayer");
}

// Undoes what ShowMenu does: the pollers stop, the menu gives way and the account screen takes its
// place. Outside the menu scene there is nothing to switch, so it just logs.
void LoginManager::DisconnectedOutput() {
  if (!pages) return Log::Info("There is no menu to show the account screen in");
  RunPollers(*pages, false);
  pages->DisablePlayButtons("connectedToRoom");
  pages->CloseAll();
  pages->mainMenu->SetActive(false);
  CloseInspection();
  pages->disconnectedScreen->SetActive(true);
  pages->disconnectedScreen->Output();
}

}  // namespace tharn
