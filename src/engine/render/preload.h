// A small sprite whose page is not loaded yet stays invisible for a moment rather than freeze the
// game. Saying ahead of time what will be needed avoids even that. Without a window these do
// nothing.
#pragma once

namespace tharn {

struct AnimationSet;
struct Sprite;

void Preload(const Sprite* sprite);
void Preload(const AnimationSet& set);

}  // namespace tharn
