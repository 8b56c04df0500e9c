// One line of the mod list on a skill card.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tharn {

class Label;
class OnClick;

class ModOutput : public Component {
 public:
  Ref<Label> title;
  Ref<OnClick> reroll;

  // One of the skill's own mods, which can be rolled again.
  void Output(const std::string& text, int modId, int rerollPrice, bool hasEnoughGold, int tier);
  // A mod that comes from an item.
  void Output(const std::string& text, int tier);

  static const char* TierToColor(int tier);
};

}  // namespace tharn
