#include "game/units/map_element.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "rooms/client/view.h"

namespace tharn {

void MapElement::OnCreate() {
  view = Get<rooms::View>();
  if (!spriteRenderer) spriteRenderer = Get<Image>();
  if (!animator) animator = Get<Animator>();
  if (!audioSource) audioSource = Self().FindInParents<SoundSource>();
  if (!myCollider) myCollider = Get<Collider>();
}

void MapElement::OnFirstFrame() {
  if (view) Self().name = view->CreationValue<std::string>(0, Name());
}

void MapElement::DestroyObject() {
  if (!view || view->IsMine()) Self().Destroy();
}

void MapElement::DestroyParent() {
  const Ref<Object> parent = Self().Parent();
  if (!parent) return;
  if (!view) return parent->Destroy();
  const Ref<rooms::View> parentView = parent->Get<rooms::View>();
  if (parentView && view->IsMine()) parentView->DestroyForAll();
}

}  // namespace tharn
