/*
 * Turns sprite sequences into clips, looked up by name if need be, and wraps a single clip as a
 * set.
 */
#include "engine/animation/animation_set.h"

#include "base/log.h"
#include "engine/render/atlas.h"

namespace tharn {

AnimationClip ClipOf(const SpriteSequence& sequence, float seconds) {
  return {.seconds = seconds > 0 ? seconds : sequence.seconds,
          .loop = sequence.loop,
          .frames = sequence.frames};
}

AnimationClip ClipOf(std::string_view sequenceName, float seconds) {
  if (const SpriteSequence* sequence = Atlases().FindSequence(sequenceName))
    return ClipOf(*sequence, seconds);
  Log::Warning("There is no sequence \"{}\"", sequenceName);
  // Keeps the length that was asked for, which is 0 by default.
  return {.seconds = seconds};
}

SharedAnimationSet SetOf(AnimationClip clip) {
  auto set = std::make_shared<AnimationSet>();
  // Must match the key below, by which the state is found.
  set->initial = "play";
  set->states["play"].clip = std::move(clip);
  return set;
}

}  // namespace tharn
