// What part of the world is on the screen.
//
// Screen points are in real pixels from the bottom left corner, y up like the world.
#pragma once

#include "base/color.h"
#include "base/vec.h"
#include "engine/scene/component.h"

namespace tharn {

// A world's screen: `world.Use<Screen>()`. A window keeps it up to date; a test may set it.
struct Screen {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;  // the window follows a change
  // The display's own size in the desktop's points, 0 while unknown.
  int displayWidth = 0;
  int displayHeight = 0;
  // A size, in the desktop's points, that a window out of full screen takes, once; 0 for none.
  int wantedWidth = 0;
  int wantedHeight = 0;

  Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  float Aspect() const { return Size().x / Size().y; }
};

// Looks at its object's position and turns with it. Scale is ignored.
class Camera : public Component {
 public:
  // The first one shown, or null.
  static Camera* Main();

  // At least this much is visible on each side of the centre, in a window of any shape.
  float halfHeight = 5;
  float halfWidth = 0;
  Color background{0, 0, 0, 1};

  // What is really visible on the screen as it is now, the camera's turn aside.
  Vec2 VisibleSize() const;
  Rect VisibleArea() const;
  float PixelsPerUnit() const;

  Affine ScreenFromWorld() const;
  Vec2 WorldToScreen(Vec2 point) const;
  Vec2 ScreenToWorld(Vec2 point) const;
};

}  // namespace tharn
