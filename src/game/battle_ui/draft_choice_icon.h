// A small picture with a level: a draft's bonus, or a skill that an item or a pet improves.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tharn {

class Image;
class Label;
struct Item;
struct Sprite;

class DraftChoiceIcon : public Component {
 public:
  Ref<Image> icon;
  Ref<Label> level;

  // Levels below 2 are not written. What is not equipped is greyed.
  void Output(const Sprite* sprite, int shownLevel, int layerIndex, std::string_view color,
              bool isEquipped);
  // The picture of a drafted bonus, which the character wears as an item with an ability.
  static const Sprite* PictureOf(const Item& bonus);
};

}  // namespace tharn
