// Sits on the picture of an area, so that the events of its animation can reach the area.
#pragma once

#include "engine/render/image.h"
#include "game/skills/traveling_skill.h"

namespace tharn {

class TravelingIcon : public Component {
 public:
  Ref<TravelingSkill> travelingSkill;
  Ref<Image> icon;

  void DeactivateCollider() { travelingSkill->DeactivateCollider(); }
  void DisableAnim() { icon->SetEnabled(false); }
};

}  // namespace tharn
