/*
 * Runs the login form and the creation of an account as panels, which ShowStep shows one at a
 * time. Creation goes through skin, movement, name, password and e-mail; each step stores its
 * choice and opens the next, and CreateUser sends the account's data in one request and logs in on
 * success. Every login passes through LogIn, with either a typed password or a digest.
 */
#include "game/online/disconnected_sreen.h"

#include "base/crypto.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "engine/ui/text_field.h"
#include "game/assets/main_text.h"
#include "game/assets/sound_manager.h"
#include "game/data/cst.h"
#include "game/localisation/texts.h"
#include "game/menu/chara_selector.h"
#include "game/online/login_manager.h"
#include "game/online/stored_login.h"
#include "game/online/text_input.h"
#include "game/online/web_api.h"

namespace tharn {
namespace {

constexpr size_t kGeneratedPasswordBytes = 16;

void LogIn(std::string name, std::string password, std::string digest, bool startGame) {
  LoginManager& session = *LoginManager::Instance();
  // Started on the LoginManager, so the login belongs to it and not to this screen.
  session.StartRoutine(
      session.LoginCo(std::move(name), std::move(password), std::move(digest), startGame));
}

// The server may have given the account another name than was asked for.
std::string CreatedName(const std::string& answer, const std::string& askedFor) {
  // Takes what stands between the mark and the next full stop: "Username:Mira2. Welcome" gives
  // "Mira2". Without the mark the name asked for is kept.
  constexpr std::string_view kMark = "Username:";
  const size_t mark = answer.find(kMark);
  if (mark == answer.npos) return askedFor;
  return Split(answer.substr(mark + kMark.size()), '.').front();
}

// Error 810 means that no answer came, 820 that an answer came with a text not recognised here.
const char* CreationFailure(const Answer& answer) {
  if (!answer) return "User not created. Error 810";
  if (answer.text == "Username already exists.") {
    return "User not created because username already exists.";
  }
  if (answer.text == "IP already has an account.") return "Please don't create multiple accounts.";
  return "User not created. Error 820";
}

}  // namespace

void DisconnectedSreen::HidePanels() {
  showTips->text.clear();
  // The logo and relog are not in this list; the methods that show a panel set them on their own.
  for (const Ref<Object>& panel : {FirstMenu, LoginMenu, ChooseSkin, ChooseMobileMovement,
                                   ChooseName, ChoosePassword, EnterEmail}) {
    panel->SetActive(false);
  }
}

void DisconnectedSreen::ShowStep(Object& panel) {
  HidePanels();
  logo->SetActive(FirstMenu == &panel || LoginMenu == &panel);
  panel.SetActive(true);
}

void DisconnectedSreen::Output() {
  const std::string name = StoredLogin::Username();
  if (name.empty()) return ShowFirstMenu();
  login_username->input->SetText(name);
  ShowLoginMenu();
  // ShowLoginMenu hides relog, so it has to be switched on after that call.
  relog->SetActive(true);
}

void DisconnectedSreen::ShowWaiting() {
  SetActive(true);
  HidePanels();
  logo->SetActive(true);
  showTips->text = Texts::Instance().loading;
}

void DisconnectedSreen::ShowFirstMenu() { ShowStep(*FirstMenu); }

void DisconnectedSreen::ShowFirstMenuAndClearLogs() {
  StoredLogin::SetUsername({});
  StoredLogin::DeleteDigest();
  ShowFirstMenu();
}

void DisconnectedSreen::ShowLoginMenu() {
  ShowStep(*LoginMenu);
  relog->SetActive(false);
  // The field is picked when the deferred call runs: the name if it is still empty, otherwise the
  // password.
  CallLater("Focus", 0, [this] {
    (login_username->Text().empty() ? login_username : login_password)->input->Focus();
  });
}

void DisconnectedSreen::Enter() {
  // Nothing is sent for a name that is too short or a missing password.
  if (login_username->Length() < Cst::USERNAME_MIN_CHAR || login_password->Text().empty()) return;
  LogIn(login_username->Text(), login_password->Text(), {}, false);
}

// The stored digest stands in for the password, so the player has nothing to type.
void DisconnectedSreen::Relog() { LogIn(StoredLogin::Username(), {}, StoredLogin::Digest(), false); }

void DisconnectedSreen::CreateHero() {
  ShowStep(*ChooseSkin);
  // A player who goes back and starts again comes through here once more; without this the
  // characters would be listed twice.
  chooseCharaGrid->DestroyChildren();
  for (const std::string_view name : Cst::CHARACTERS_AT_START) {
    auto& tile = Instantiate<CharaSelector>(charaSelectorPrefab, {chooseCharaGrid});
    tile.Output(std::string(name), true);
    tile.chosen.Connect(Ref(this), [this](std::string skin) { ChooseThisSkin(std::move(skin)); });
  }
}

void DisconnectedSreen::ChooseThisSkin(std::string skin) {
  chosenSkin_ = std::move(skin);
  ShowStep(*ChooseMobileMovement);
}

void DisconnectedSreen::ChooseThisMobileMovement(const std::string& choice) {
  // Unlike the other choices this one goes into the preferences and is not part of the request
  // that creates the account.
  Use<Preferences>().SetString("WayToMove", choice);
  ShowStep(*ChooseName);
}

void DisconnectedSreen::ValidateNickname() {
  const Texts& texts = Texts::Instance();
  if (nickname->Text().empty()) return nickname->Reject(texts.notEmpty);
  if (nickname->Length() < Cst::USERNAME_MIN_CHAR) {
    return nickname->Reject(Fill(texts.minChar, Cst::USERNAME_MIN_CHAR));
  }
  // A second press drops the check under way, so an answer to the earlier one can't move the
  // player on.
  validatingUsername_.Stop();
  validatingUsername_ = StartRoutine(ValidateNicknameCor());
}

Routine DisconnectedSreen::ValidateNicknameCor() {
  nickname->errorLine->text.clear();
  const Answer answer =
      co_await WebApi::PostForm("login_check_username", {{"username", nickname->Text()}});
  if (!ChooseName->IsActive()) co_return;  // the player has gone back
  if (!answer) {
    nickname->Reject(Texts::Instance().noConnection);
  } else if (answer.text != "Available.") {
    // Any answer but the exact text "Available." counts as a name that can't be had.
    nickname->Reject(Texts::Instance().nameUnavailable);
  } else {
    chosenName_ = nickname->Text();
    ShowStep(*ChoosePassword);
  }
}

void DisconnectedSreen::ValidatePassword() {
  if (password->Length() < Cst::PASSWORD_MIN_CHAR) {
    return password->Reject(Fill(Texts::Instance().minChar, Cst::PASSWORD_MIN_CHAR));
  }
  password->errorLine->text.clear();
  // Kept as typed until CreateUser runs it through Encrypt; the request carries just the result.
  chosenPassword_ = password->Text();
  ShowStep(*EnterEmail);
}

void DisconnectedSreen::ValidateEmail() {
  const std::string address = email->Text();
  // An empty field does nothing here, since SkipEmail is the way on without an address.
  if (address.empty()) return;
  if (!IsPlausibleEmail(address)) return email->Reject(Texts::Instance().invalidEmail);
  email->errorLine->text.clear();
  chosenEmail_ = address;
  // With an address the login that follows is asked to start a game; after SkipEmail it is not.
  StartCreation(true);
}

void DisconnectedSreen::SkipEmail() { StartCreation(false); }

void DisconnectedSreen::StartCreation(bool startGame) {
  ShowWaiting();
  creatingUser_.Stop();
  creatingUser_ = StartRoutine(CreateUser(startGame));
}

Routine DisconnectedSreen::CreateUser(bool startGame) {
  // An account isn't created with an empty password: a random one takes its place, 16 bytes
  // written as 32 hex digits.
  if (chosenPassword_.empty()) chosenPassword_ = SecureRandomHex(kGeneratedPasswordBytes);
  const std::string digest = LoginManager::Encrypt(chosenPassword_);
  const Answer answer =
      co_await WebApi::PostForm("login_create_user", {{"username", chosenName_},
                                                      {"email", chosenEmail_},
                                                      {"password", digest},
                                                      {"skin", chosenSkin_},
                                                      {"steamId", ""},
                                                      {"is_mobile", 1},
                                                      {"interested_steam", 0}});
  // After a failure the chosen values stay in their fields, and the player is back at the welcome.
  if (!answer || !HasText(answer.text, "User created successfully.")) {
    MainText::Show(CreationFailure(answer));
    ShowFirstMenu();
    co_return;
  }
  SoundManager::Instance().ui->QuickPlay("discovery");
  chosenName_ = CreatedName(answer.text, chosenName_);
  // Whoever creates the next account here is not to find them filled in.
  chosenPassword_.clear();
  chosenEmail_.clear();
  for (const Ref<TextInput>& field : {nickname, password, email}) field->input->SetText({});
  // The digest was worked out before the request, so the login still has it although
  // chosenPassword_ is already cleared.
  LogIn(chosenName_, {}, digest, startGame);
}

}  // namespace tharn
