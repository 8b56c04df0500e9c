// The tile of a skin that a new character can start with.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/signal.h"
#include "engine/scene/component.h"

namespace tharn {

class Image;
class Label;
class PushButton;

class CharaSelector : public Component {
 public:
  Signal<std::string> chosen;  // with the skin

  Ref<Image> front;
  std::array<Ref<Image>, 4> skillIcons;
  Ref<Label> skinName;
  Ref<Label> skill;  // the affinity
  Ref<PushButton> button;
  std::string charaName;

  // The start screen leaves out the affinity. The tile takes no tap for a moment, lest it get the
  // second half of a double click.
  void Output(std::string name, bool startScreen);

  void OnCreate() override;
};

}  // namespace tharn
