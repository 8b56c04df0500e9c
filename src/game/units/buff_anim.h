// The look of a running buff, worn by a unit and listed in its `currentBuffAnims`.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class Animator;
class Character;
class Image;

class BuffAnim : public Component {
 public:
  Ref<Image> icon;
  Ref<Animator> animator;
  Ref<Character> chara;
};

}  // namespace tharn
