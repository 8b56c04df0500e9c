// A small popup with a few scene buttons: the chooser of the server's region.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace tharn {

class Label;
class OnClick;

class SmallTooltip : public Component {
 public:
  struct Choice {
    std::string_view text, action, variation;
  };

  Ref<Label> title, text;
  std::array<Ref<OnClick>, 6> buttons;

  // The choice whose variation is the present region is shown with the ping, and cannot be taken.
  void Output(std::string titleText, std::string textText, std::span<const Choice> choices);
  void Close() { SetActive(false); }
};

}  // namespace tharn
