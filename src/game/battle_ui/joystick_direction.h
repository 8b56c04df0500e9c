// The on-screen joystick. The map starts it when the first finger lands on it, and stops it.
// Its object is a child of the drawn joystick, which in turn is placed in the HUD root's space.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class DrawGroup;
class Ui;

// Marks the collider on which a touch is no click on the map.
class JoystickBackground : public Component {};

class JoystickDirection : public Component {
 public:
  Ref<Ui> ui;
  Ref<Object> joystickMiddle;  // the knob
  Ref<DrawGroup> look;         // dimmed during a drag

  Vec3 joystickStartPosition;  // the centre that directions are measured from
  Vec3 teleportDestination;    // far ahead, in the direction last steered

  // Steers the local unit by that finger, until it is stopped or the finger is gone.
  void StartMovement(int fingerId);
  // Halts the unit, if the joystick was steering it.
  void StopMovement();
  // Moves `teleportDestination`.
  void PointAhead(Vec2 direction);

  void OnCreate() override;
  void OnFrame() override;

 private:
  Routine SteerCo(int fingerId);
  bool MayMove() const;
  void Steer(Vec2 finger);
  void Follow(Vec3 thumb);
  void PlaceKnob(Vec2 offset);

  RoutineHandle steering_;
};

}  // namespace tharn
