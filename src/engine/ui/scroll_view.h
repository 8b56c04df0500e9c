// A window onto a taller box, moved by the wheel, by dragging and by its scroll bar.
// Its object needs a Box, a clip and a collider; the content is a child.
#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace tharn {

class Box;
class Slider;

class ScrollView : public Component {
 public:
  Ref<Box> content;
  Ref<Slider> bar;      // optional; hidden while everything fits
  float barRoom = 0;    // what the content gives up on its right while the bar shows
  float wheelStep = 1;  // local units for each notch

  // How far the content's top is above the view's, in local units.
  float Offset() const { return offset_; }
  void ScrollTo(float offset);
  // Brings something inside the content to the middle of the view, as far as it goes.
  void Reveal(const Object& object);

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  float Range() const;
  bool Owns(Ref<Object> object) const;
  void FollowDrag();

  float offset_ = 0;
  float glide_ = 0;               // the distance still to go after the wheel or a flick
  std::optional<float> grabbed_;  // the pointer's height, when it went down in the view
  bool dragging_ = false;
};

}  // namespace tharn
