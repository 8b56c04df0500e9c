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
  int modId = 0;  // the mod shown, and what a reroll of it costs
  int rerollPrice = 0;

  // One of the skill's own mods, which can be rolled again.
  void Output(const std::string& text, int modId, int rerollPrice, bool hasEnoughGold, int tier);
  // A mod that comes from an item.
  void Output(const std::string& text, int tier);

  static const char* TierToColor(int tier);
};

}  // namespace tharn
