// One player's row in the menu's list of who is in the room, and its leave button.
#pragma once

#include <string>

#include "game/assets/abutton.h"

namespace tharn {

struct UserData;

// Only the own row shows it: nobody can throw another player out.
class ButtonKickOrLeave : public Abutton {
 public:
  void OnPointerPress() override;
};

class UiPlayerInRoom : public Component {
 public:
  Ref<Label> state;
  Ref<Label> nameTag;
  Ref<Label> level;
  Ref<Image> picture;
  Ref<ButtonKickOrLeave> kickOrLeave;

  void Output(const UserData& user);
  // The row stays blank until the server has described that character.
  void OutputByName(std::string nickname);

 private:
  static Routine GetUserInfo(Ref<UiPlayerInRoom> row, std::string nickname);
};

}  // namespace tharn
