// The circle that shows where the skill being aimed would land.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class Character;
class Skill;

class AreaCircle : public Component {
 public:
  Ref<Object> sizer;  // holds a picture one unit across

  // Without `followsMouse` it stays on the caster.
  void Output(Ref<Character> caster, float range, bool followsMouse, Ref<Skill> skill);

  void OnFrame() override;

 private:
  void PlaceInRange(Vec2 target);

  Ref<Character> caster_;
  Ref<Skill> skill_;
  float range_ = 0;
  bool followsMouse_ = false;
  float updateTimer_ = 0;
};

}  // namespace tharn
