// The root of the battle's HUD: how the stage, the units and the skills reach what is on screen.
// The control preferences are read once, so a change takes effect in the next battle.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class Camera;
class DpsMeter;
class GameTimer;
class GameVariables;
class Label;
class Lifewell;
class MenuPanelInGame;
class OnClick;
class Player;
class ShowSkillDetails;
class UiSkills;

class Ui : public Component {
 public:
  static constexpr Vec3 originalCameraPosition{-5.4f, 27.2f, -37};

  Ref<Player> player;  // the local unit; a spectator has the other one instead
  Ref<Player> spectactorPlayer;
  Ref<GameVariables> game;
  Ref<Camera> mainCamera;

  // The skill bar in use is one of the other three, which are named after their side of the screen.
  Ref<UiSkills> uiSkills;
  Ref<UiSkills> uiSkillsMobileTap, uiSkillsMobileLeft, uiSkillsMobileRight;
  Ref<ShowSkillDetails> tooltip;

  Ref<Lifewell> xpBar;
  Ref<GameTimer> gameTimer;
  Ref<DpsMeter> dpsMeter;
  Ref<Label> stageCount;  // shown and hidden by its parent

  Ref<MenuPanelInGame> menu;
  Ref<Object> menuInGame;  // the panel that the gear opens
  Ref<OnClick> readyToChooseButton;

  Ref<Object> loadingBackground;
  Ref<Label> loadingText;

  // The tutorial of a first game.
  Ref<Object> explain;
  Ref<Label> explain1, explain2, start;
  Ref<Object> startButton;

  Template textAnimPrefab;  // a HealDone that only this client sees

  bool autoPick = false;
  bool usesJoystick = false, usesVector = false, usesPointer = false;
  bool fixedJoystick = false;

  // Abandons what the local unit is aiming. Harmless without one.
  void CancelUse();
  void RemoveAreaCastable();
  // Removes every skill icon.
  void Reset();

  void OnCreate() override;

 private:
  void ReadPreferences();
  void ChooseSkillBar();
  void MuteAutocasts(bool muted);
};

}  // namespace tharn
