// The hub of the menu scene: its pages, and the reasons for which no game may start just now.
// Each menu scene has a new one: `LoginManager::Instance()->pages`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tharn {

class ChooseSkill;
class DisconnectedSreen;
class Image;
class InvitesManager;
class Label;
class LadderChecks;
class MainMenu;
class NewChara;
class OnClick;
class Page_Characters;
class Pages;
class PetUpgradesPopup;
class ShowPlayer;
class SmallTooltip;
class WBReward;

// Known by its object's name. One is shown at a time.
class Page : public Component {
 public:
  Ref<Pages> pages;

  // Leaves no entry of the top menu selected.
  void Open();
  void Close() { SetActive(false); }
};

class Pages : public Component {
 public:
  Ref<MainMenu> mainMenu;
  Ref<Image> mainBackground;
  Ref<Label> versionText;
  Ref<Label> regionText;
  Ref<Object> logoutButton;
  Ref<Object> playerListDiv;
  Ref<DisconnectedSreen> disconnectedScreen;

  Ref<ShowPlayer> showPlayer;
  Ref<ChooseSkill> chooseSkill;
  Ref<WBReward> wbReward;
  Ref<PetUpgradesPopup> petUpgradesPopup;
  Ref<SmallTooltip> smallTooltip;
  Ref<NewChara> newChara;
  Ref<Page_Characters> pageCharacters;

  // Their objects start hidden, and are shown while someone is logged in.
  Ref<InvitesManager> invitesManager;
  Ref<LadderChecks> ladderChecks;

  std::vector<Ref<Page>> page_list;
  // Start buttons only: a button that can be locked for reasons of its own would be unlocked.
  std::vector<Ref<OnClick>> playButtons;
  std::vector<std::string> playButtonsDisabledReasons;

  Ref<Page> FindPage(std::string_view name) const;
  // Opens the page as its entry in the top menu does: "ShowPlayer", "Game Modes", "Friends"...
  // Does nothing, and gives false, while a bug is being reported.
  bool GoTo(std::string_view name);
  // Turns the play page to one mode's sub-page.
  void ShowGameMode(int index);
  void CloseAll();

  void DisablePlayButtons(std::string_view reason);
  void EnablePlayButtons(std::string_view reason);

  void ShowRegion(std::string_view region);

  void OnCreate() override;
  void OnFirstFrame() override;
};

// The same as the hub's operations, for callers that also run in battle, where there is no hub.
void BlockPlay(std::string_view reason);
void UnblockPlay(std::string_view reason);

// Loads the menu scene, unless it is the present one, for a caller that will open a page of its own.
// Await it in a routine that outlives the scene.
Task<Ref<Pages>> ReachMenu();

// Removes the sheet of an inspected player, if one is shown.
void CloseInspection();

}  // namespace tharn
