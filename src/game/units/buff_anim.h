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
  Ref<Character> chara;  // without: the unit above it

  // It fades with a unit that turns invisible, and almost wholly for the other side.
  void OnFrame() override;
};

}  // namespace tharn
