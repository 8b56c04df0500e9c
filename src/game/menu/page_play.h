// The page from which every game is started: a tile for each mode, and in their place the page of
// the mode that was chosen.
#pragma once

#include <vector>

#include "game/menu/pages.h"

namespace tharn {

class GameModeButton;
struct Sprite;

class Page_Play : public Page {
 public:
  // The places in `gameModesList`. Those that have a title go by its place in the list of titles.
  enum SubPage {
    kNone = -1,
    kTharns = 0,
    kSurvival = 2,
    kArena = 4,
    kDraft = 5,
    kWorldboss = 6,
    kCompetitive = 7,
    kSurvivor = 8,
    kSubPageCount
  };

  std::vector<Ref<GameModeButton>> buttons;
  Ref<Object> overview;                       // holds the buttons
  std::vector<Ref<Object>> gameModesList;     // modes that start at once leave gaps
  const Sprite* act1BG = nullptr;
  const Sprite* act2BG = nullptr;

  int currentShownPageIndex = kNone;

  // Shows that mode's page, and no other. kNone goes back to the tiles.
  void ShowGameMode(int index);
  void ResetGameMode() { ShowGameMode(kNone); }
  // Draws the tiles afresh, or hides them while a mode's page is shown.
  void UpdateSubmenus();

  void OnShow() override;
  void OnHide() override { ResetGameMode(); }

 private:
  Routine UpdateSubmenusCor();

  RoutineHandle updateSubmenus_;
};

}  // namespace tharn
