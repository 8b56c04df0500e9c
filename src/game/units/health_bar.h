// Shows the Lifewell on or above its object, as the fill of an image.
#pragma once

#include "engine/scene/component.h"
#include "game/units/lifewell.h"

namespace tharn {

class Image;

class HealthBar : public Component {
 public:
  enum class Look { Green, Red, Blue, Gold };

  Ref<Image> barIcon;        // the fill; the child "Fill" unless set
  Ref<Image> barBorderIcon;  // may be absent
  Ref<Image> trail;          // may be absent: what was just lost, draining away behind the fill

  // Tints the fill and the border.
  void SetLook(Look look);

  void OnCreate() override;
  void OnShow() override;
  void OnLateFrame() override;

 private:
  float TrueFill() const;

  Ref<Lifewell> healthSystem_;
  float shown_ = 0;
  float glideFrom_ = 0;
  float glideLeft_ = 0;  // seconds
  float trailWait_ = 0;
};

}  // namespace tharn
