// The battle's banner: one line at a time, for a few seconds.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tharn {

class Label;

class GlobalText : public Component {
 public:
  Ref<Label> messageText;
  float displayTime = 3;

  void ShowMessage(std::string message);
  void HideMessage();
};

}  // namespace tharn
