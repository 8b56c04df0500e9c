// The battle's banner: one line at a time, for a few seconds.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "rooms/client/networked.h"

namespace tharn {

class Label;

class GlobalText : public Component, public rooms::Networked {
 public:
  Ref<Label> messageText;
  float displayTime = 3;

  void ShowMessage(std::string message);
  // On every client's banner, which needs a view on this object.
  void ShowToAll(std::string message);
  void HideMessage();

  void DeclareCalls(rooms::CallTable& calls) const override;

 private:
  void ShowSentMessage(std::string message);
};

}  // namespace tharn
