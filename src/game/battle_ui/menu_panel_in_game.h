// The menu of a battle and the gear that opens it. It pauses a game that is played alone.
#pragma once

#include "game/assets/abutton.h"

namespace tharn {

class ButtonLeaveGame;
class OnClick;
class StageManager;
struct Sprite;

class MenuPanelInGame : public Component {
 public:
  Ref<Object> wholeThing;  // the gear and the panel, for stages that have no menu
  Ref<StageManager> stageManager;
  Ref<ButtonLeaveGame> buttonLeaveGame;
  Ref<OnClick> autoPick;

  // The gear's picture, and what it shows while the panel is open and closed.
  Ref<Image> buttonSprite;
  const Sprite* accept = nullptr;
  const Sprite* gear = nullptr;

  void ButtonAccept();

  void OnHide() override;

 private:
  void Resume();
};

class ButtonMenuInGame : public Abutton {
 public:
  Ref<Object> menu;  // carries the MenuPanelInGame
  Ref<StageManager> stageManager;

  void OnPointerPress() override { Toggle(); }
  void OnFrame() override;

 private:
  void Toggle();
  bool MayPause() const;
};

}  // namespace tharn
