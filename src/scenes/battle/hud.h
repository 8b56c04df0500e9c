// The battle's HUD. The arena is an ellipse that can fill the screen's height, so everything that
// stays on screen keeps to the corners.
#pragma once

namespace tharn {

class Object;
class StageManager;
class Ui;

// How far the HUD keeps from the screen's edges.
inline constexpr float kHudMargin = 0.16f;

Ui& BuildHud(Object& root, StageManager& stage);

// Its parts, each in a file of its own.

// Bottom: the skills, the autocasts and the joystick.
void BuildSkillBars(Ui& ui);
// Top left: the local player's portrait, health and experience.
void BuildHeroPlate(Object& canvas, Ui& ui);

// What opens over the battle (hud_panels.cpp).
void BuildMenu(Object& toolbar, Ui& ui, StageManager& stage);
void BuildSkillChoice(Object& root, StageManager& stage);
void BuildTutorial(Ui& ui);
void BuildLoadingScreens(Object& root, Ui& ui, StageManager& stage);

}  // namespace tharn
