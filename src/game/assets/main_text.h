// The popup for errors and the server's messages. Each scene has one: `FindInScene<MainText>()`.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tharn {

class Label;

class MainText : public Component {
 public:
  Ref<Label> messageText;
  Ref<Object> popup;
  Ref<Object> close;
  Ref<Object> quitApp;
  Ref<Collider> clickBlocker;
  Ref<Object> buttonListZone;  // where a caller may put buttons after Output

  // Messages pile up while the popup is open. It hides after `displayTime`, or 5 s without one.
  void Output(std::string_view message, float displayTime = 0, bool disable_close = false);
  // Output on the scene's popup, if it has one.
  static void Show(std::string_view message, float displayTime = 0);
  void HideMessage();
  void Close();
  void VersionMismatch();
};

}  // namespace tharn
