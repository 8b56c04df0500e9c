// The base of the game's buttons, with its three looks: enabled, disabled and selected.
// A subclass acts in OnPointerPress, which only an enabled button gets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "engine/scene/component.h"

namespace tharn {

class Image;
class Label;
class PushButton;

class Abutton : public Component {
 public:
  Ref<Label> title;          // without: the child "Title"
  Ref<Collider> myCollider;  // without: the object's own
  Ref<PushButton> uiButton;  // the object's own, if it has one
  Ref<Object> thisLock;
  Ref<Image> gold;
  std::string originalTitle;  // unless empty, Enable puts it back
  // For how many seconds the button ignores clicks whenever it appears.
  float delayedActivateCollider = 0;

  bool isEnabled = true;      // also while selected
  bool softDisabled = false;  // selected

  // Also drops the button's delayed calls, and so an action that is about to run.
  virtual void Disable(bool withLock = false);
  // The current one of several choices; it cannot be pressed again.
  virtual void Selected();
  // `otherGradient` is a colour for the title. Nothing comes of `underline`.
  virtual void Enable(bool underline = false, std::string_view otherGradient = {});

  void OnCreate() override;
  void OnShow() override;
  void OnFirstFrame() override;

 private:
  void FindParts();
  Color OriginalColor();
  void AcceptPresses(bool accept);

  std::optional<Color> originalColor_;
};

}  // namespace tharn
