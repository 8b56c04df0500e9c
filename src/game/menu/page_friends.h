// The list of the player's friends, which is fetched anew every few seconds while it is shown.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/template.h"
#include "game/data/user_data.h"
#include "game/menu/list_page.h"

namespace tharn {

class TextField;

// As arguments, these defaults leave the page's filters as they are.
struct FriendFilters {
  int target = -1;
  int connected_only = 0;
  int max = 7;
  int min_tharn = 0;
};

class Page_Friends : public ListPage {
 public:
  Template _uiPlayerInFriendListPrefab;
  Ref<Object> playerListDiv;
  std::optional<FriendList> friendList;  // until the first answer: none
  RoutineHandle addingFriend;

  Routine UpdateFriendList(FriendFilters changes = {});
  // Draws the present page of the list that is held.
  void Output();
  Routine AddFriend(std::string friendsName);
  Routine DeleteFriend(int friendid);

  void OnShow() override;

 private:
  Routine UpdatePeriodically();

  FriendFilters filters_{.max = 12};
};

// The panel in which a friend's name is typed. While it is open the friends' rows take no press.
class ButtonAddFriend : public Component {
 public:
  Ref<TextField> friendName;
  Ref<Page_Friends> page_Friends;
  Ref<Object> openAddFriend;  // the button that the panel replaces

  static bool IsOpen();
  void Open();
  // Ignores an empty name and the player's own.
  void Add();
  void Close();
};

}  // namespace tharn
