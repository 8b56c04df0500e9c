// The base of what lies on the map for a short time and is no unit: the areas of skills, floating
// numbers, spawn effects. One is either local or, with a view, networked.
#pragma once

#include <string_view>

#include "base/vec.h"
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

  // Until the derived class has set itself up.
  bool loading = true;

  // A networked element heeds these on its owner only, and then goes on every client.
  void DestroyObject();
  void DestroyParent();

  // Hangs the element under the object of that view, where it stands.
  void SetParentRPC(int parentViewID);

  // For the templates and the animation events of the elements.
  void moveToFit(Vec3 v2);
  // An empty name changes nothing. Both reach the first animator at or below the element.
  void SetTrigger(std::string_view triggerName);
  void SetBool(std::string_view boolName, bool value);
  void ChangeOrder(int newOrder);
  // Plays the baked sequence at `clipPath` in the state `animName`, on a copy of the element's
  // set, since sets are shared. A missing sequence leaves the state without frames.
  void ChangeAnim(std::string_view animName, std::string_view clipPath, bool endloading);
  // Swaps the element's whole set for the effect set at `clipPath` ("Skills/anim/" and a name).
  void ChangeAnimator(std::string_view clipPath);

  void DeclareCalls(rooms::CallTable& calls) const override;
  void OnCreate() override;
  // A networked element whose first creation value is a text takes it as its name.
  void OnFirstFrame() override;

 protected:
  MapElement() = default;

 private:
  Ref<Animator> FindAnimator();
};

}  // namespace tharn
