/*
 * Adds the page of one sprite, or of each frame in an animation set, to the current world's
 * ExpectedPages if it has them; null sprites are skipped.
 */
#include "engine/render/preload.h"

#include "engine/animation/animation_set.h"
#include "engine/render/page_loader.h"
#include "engine/scene/world.h"

namespace tharn {

void Preload(const Sprite* sprite) {
  auto* expected = World::Current().TryUse<ExpectedPages>();
  if (expected && sprite) expected->pages.insert(sprite->page);
}

void Preload(const AnimationSet& set) {
  auto* expected = World::Current().TryUse<ExpectedPages>();
  if (!expected) return;
  for (const auto& [name, state] : set.states) {
    for (const Sprite* frame : state.clip.frames) {
      if (frame) expected->pages.insert(frame->page);
    }
  }
}

}  // namespace tharn
