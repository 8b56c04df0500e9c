// The base of what lies on the map for a short time and is no unit: the areas of skills, floating
// numbers, spawn effects. One is either local or, with a view, networked.
#pragma once

#include "engine/scene/component.h"
#include "rooms/client/networked.h"

namespace tharn {

namespace rooms {
class View;
}
class Animator;
class Image;
class SoundSource;

class MapElement : public Component, public rooms::Networked {
 public:
  // Those that the template leaves empty are taken from its own object, if it has them.
  Ref<rooms::View> view;
  Ref<Image> spriteRenderer;
  Ref<Animator> animator;
  Ref<SoundSource> audioSource;
  Ref<Collider> myCollider;

  // A networked element heeds these on its owner only, and then goes on every client.
  void DestroyObject();
  void DestroyParent();

  void OnCreate() override;
  // A networked element whose first creation value is a text takes it as its name.
  void OnFirstFrame() override;

 protected:
  MapElement() = default;
};

}  // namespace tharn
