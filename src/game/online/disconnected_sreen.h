// The account screen, shown while nobody is logged in: a welcome, the login form, and the steps
// that create an account.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class Label;
class TextInput;

class DisconnectedSreen : public Component {
 public:
  Ref<Object> logo;
  Ref<Object> FirstMenu, LoginMenu, relog;
  Ref<Object> ChooseSkin, ChooseMobileMovement, ChooseName, ChoosePassword, EnterEmail;
  Ref<Label> showTips;

  Template charaSelectorPrefab;
  Ref<Object> chooseCharaGrid;

  Ref<TextInput> nickname, password, email;
  Ref<TextInput> login_username, login_password;

  // The login form if a name is stored, else the welcome.
  void Output();
  // Just the logo, while the server is at work.
  void ShowWaiting();
  void ShowFirstMenu();
  void ShowFirstMenuAndClearLogs();

  void ShowLoginMenu();
  void Enter();
  void Relog();

  // The steps of a new account, in order.
  void CreateHero();
  void ChooseThisSkin(std::string skin);
  void ChooseThisMobileMovement(const std::string& choice);
  void ValidateNickname();
  void ValidatePassword();
  void ValidateEmail();
  void SkipEmail();

  // Hides every other panel; the choices made so far stay.
  void ShowStep(Object& panel);

 private:
  void HidePanels();
  Routine ValidateNicknameCor();
  void StartCreation(bool startGame);
  Routine CreateUser(bool startGame);

  std::string chosenSkin_, chosenName_, chosenPassword_, chosenEmail_;
  RoutineHandle validatingUsername_;
  RoutineHandle creatingUser_;
};

}  // namespace tharn
