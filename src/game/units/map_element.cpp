/*
 * Gives short-lived map objects their common wiring: parts are looked up on creation, after which
 * the element can be moved, hung under another object, animated or destroyed. Having a view
 * decides how destruction works, because a networked element leaves it to its owner. Both ways of
 * swapping animations go through FindAnimator, install a set and then advance the animator by
 * zero.
 */
#include "game/units/map_element.h"

#include <memory>

#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "rooms/client/client.h"
#include "rooms/client/view.h"

namespace tharn {

void MapElement::DeclareCalls(rooms::CallTable& calls) const {
  calls.Add<&MapElement::SetParentRPC>("SetParentRPC", rooms::From::Owner);
}

void MapElement::OnCreate() {
  loading = true;
  view = Get<rooms::View>();
  if (!spriteRenderer) spriteRenderer = Get<Image>();
  if (!animator) animator = Get<Animator>();
  // Unlike the other parts, the sound source is also searched for up the hierarchy, so an element
  // can share its parent's.
  if (!audioSource) audioSource = Self().FindInParents<SoundSource>();
  if (!myCollider) myCollider = Get<Collider>();
}

void MapElement::OnFirstFrame() {
  if (view) Self().name = view->CreationValue<std::string>(0, Name());
}

void MapElement::DestroyObject() {
  if (!view || view->IsMine()) Self().Destroy();
}

// Without a view the parent goes at once, on this client alone. A networked element needs a parent
// with a view of its own, and does nothing when that is lacking.
void MapElement::DestroyParent() {
  const Ref<Object> parent = Self().Parent();
  if (!parent) return;
  if (!view) return parent->Destroy();
  const Ref<rooms::View> parentView = parent->Get<rooms::View>();
  if (parentView && view->IsMine()) parentView->DestroyForAll();
}

void MapElement::SetParentRPC(int parentViewID) {
  // An id that no longer matches a view is ignored, and the element stays where it hangs.
  if (const Ref<rooms::View> parent = Use<rooms::Client>().FindView(parentViewID)) {
    Self().MoveUnder(parent->Self());
  }
}

void MapElement::moveToFit(Vec3 v2) { Self().SetLocalPosition(v2); }

void MapElement::SetTrigger(std::string_view triggerName) {
  if (triggerName.empty()) return;
  // Searched anew on each call, past the cached animator, and without the warning that
  // FindAnimator logs when there is none.
  if (const Ref<Animator> found = Self().FindInChildren<Animator>()) found->SetTrigger(triggerName);
}

void MapElement::SetBool(std::string_view boolName, bool value) {
  if (boolName.empty()) return;
  if (const Ref<Animator> found = Self().FindInChildren<Animator>())
    found->SetBool(boolName, value);
}

void MapElement::ChangeOrder(int newOrder) {
  if (spriteRenderer) spriteRenderer->order = newOrder;
}

// OnCreate looks on the element's own object only, so this widens the search to its children and
// keeps what it finds.
Ref<Animator> MapElement::FindAnimator() {
  if (!animator) animator = Self().FindInChildren<Animator>();
  if (!animator) Log::Warning("Failed to find Animator component");
  return animator;
}

void MapElement::ChangeAnim(std::string_view animName, std::string_view clipPath,
                            bool /*endloading*/) {
  const Ref<Animator> found = FindAnimator();
  if (!found) return;
  const SpriteSequence* sequence = Atlases().FindSequence(clipPath);
  if (!sequence) Log::Warning("Failed to lookup clip: {}", clipPath);

  const SharedAnimationSet& current = found->Animations();
  // An animator that has no set yet starts from an empty one. That has no states, so nothing is
  // replaced below.
  auto changed =
      current ? std::make_shared<AnimationSet>(*current) : std::make_shared<AnimationSet>();
  // An unknown state name is not added: the copy is still installed, but with its clips unchanged.
  if (const auto state = changed->states.find(animName); state != changed->states.end()) {
    state->second.clip = sequence ? ClipOf(*sequence) : AnimationClip{};
  }
  found->SetAnimations(std::move(changed));
  found->Advance(0);
}

void MapElement::ChangeAnimator(std::string_view clipPath) {
  const Ref<Animator> found = FindAnimator();
  if (!found) return;
  Log::Debug("{}", clipPath);
  // The loaded set is installed without a copy, so it must not be edited in place. The old set is
  // replaced even if the lookup yields nothing.
  found->SetAnimations(SkinLoader::Instance().EffectAnimations(clipPath));
  if (!found->Animations()) Log::Warning("Failed to lookup animator: {}", clipPath);
  found->Advance(0);
}

}  // namespace tharn
