// One row of the friends page. A press on it inspects the friend.
#pragma once

#include <string>

#include "base/date.h"
#include "game/assets/abutton.h"
#include "game/data/user_data.h"

namespace tharn {

class OnClick;

// What a friend's invite button says and allows.
struct InviteState {
  struct Circumstances {
    std::string region;
    std::string room;  // empty outside any
    UnixTime now = 0;
    int64_t utcOffset = 0;  // of the player's clock, for what is today
  };

  static InviteState Of(const UserData& other, const UserData& me, const Circumstances& here);

  std::string label;
  bool canInvite = false;
  bool inReach = false;  // online, and in a game that this client could join or watch
};

class ButtonInvite : public Abutton {
 public:
  void OnPointerPress() override;
};

class ButtonFriendDelete : public Abutton {
 public:
  void OnPointerPress() override;
};

class UiPlayerInFriendList : public Component {
 public:
  Ref<Label> nameTag, level;
  Ref<Image> portrait;
  Ref<Object> auraUkognos, auraLight, auraHardcore;
  Ref<ButtonInvite> buttonInvite;
  Ref<OnClick> buttonSpectate;
  int id = -1;  // the friend's character
  int main_id = -1;

  void Output(const UserData& user);
  Routine Spectate();

  void OnPointerPress() override;
};

}  // namespace tharn
