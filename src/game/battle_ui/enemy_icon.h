// An enemy's portrait in the list of a level's enemies, with its tier.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tharn {

class Image;
class Label;

class EnemyIcon : public Component {
 public:
  Ref<Image> icon;
  Ref<Object> tier;  // the badge
  Ref<Label> tierText;
  Ref<Object> clearedIcon;

  // Tiers below 2 have no badge.
  void Output(std::string_view enemyName, int enemyTier, int layerIndex = 0,
              bool isCleared = false);
};

}  // namespace tharn
