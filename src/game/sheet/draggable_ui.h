// Lets the player move a panel by pressing and carrying it. It goes on the object that has the
// panel's collider, and moves that object.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tharn {

class DrawGroup;

class DraggableUI : public Component {
 public:
  Ref<DrawGroup> canvasGroup;  // added when the object has none

  void OnCreate() override;
  void OnHide() override;
  void OnPointerPress() override;
  void OnPointerHeld() override;
  void OnPointerRelease() override;

 private:
  void BeginDrag();
  void EndDrag();

  Vec2 last_;  // where the pointer was at the previous event
  bool held_ = false;
  bool dragging_ = false;
  // While carried, the panel lets the pointer through to what lies under it.
  std::vector<std::pair<Ref<Object>, int>> layers_;
};

}  // namespace tharn
