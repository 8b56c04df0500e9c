// Adds a character to the account: a skin, for old versions of the game a difficulty and whether
// to play hardcore, and a name. It starts over whenever it is shown.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tharn {

class CharaSelector;
class Label;
class PushButton;
class TextInput;

// The card of a difficulty, or of standard or hardcore play.
class OptionSelector : public Component {
 public:
  struct Content {
    int difficulty = 1;  // also colours the title
    std::string description;
    bool isLocked = false;
    std::string lockedText;
    std::string title;  // without: the difficulty
  };

  Ref<PushButton> button;
  Ref<Label> title, description, locked;
  int difficulty = 1;

  void Output(const Content& content);
};

class NewChara : public Component {
 public:
  // The steps, of which one is shown. Nothing leads to the last.
  Ref<Object> ChooseSkin, ChooseDifficulty, ChooseHardcore, ChooseName, EnterEmail;
  std::vector<Ref<CharaSelector>> skinTiles;  // one for each of OfferedSkins
  Ref<OptionSelector> difficulty1, difficulty2, difficulty3, softcore, hardcore;
  Ref<TextInput> nickname, email;

  std::string chosenSkin, chosenName, chosenEmail;
  int chosenDifficulty = 1;
  int chosenHardcore = 0;

  static std::vector<std::string> OfferedSkins();

  void ChooseThisSkin(std::string skin);
  void ChooseThisTier(int tier);
  void ChooseThisHardcore(int isHardcore);
  void ValidateNickname();
  void ValidateEmail();
  void SkipEmail() { ShowStep(nullptr); }

  void OnShow() override;

 private:
  void ShowStep(Ref<Object> step);
  void OutputDifficulties();
  Routine CheckName(std::string name);
  // On the session, so that a character which the server has made is not lost sight of.
  static Routine CreateChara(Ref<NewChara> screen);

  RoutineHandle nameCheck_;
};

}  // namespace tharn
