// What makes a unit readable in a crowd, and is of no concern to the rules: its plate kept above
// its head at one size, its flinch when it is hit, its entrance and its exit.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class Character;
class DrawGroup;
class Image;
struct AnimationSet;

class UnitFlair : public Component {
 public:
  Ref<Character> unit;
  Ref<DrawGroup> whole;  // on the mover
  Ref<Object> pose;      // holds the figure, and is squashed by a hit
  Ref<Image> flash;      // a bright copy of the figure
  Ref<Object> slowed;

  // A player's. The first two show the local one through whatever stands in front.
  Ref<Image> ghost;
  Ref<Object> ghostRing;
  Ref<Object> shadeGlow;  // a black figure alone would be lost on dark ground

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  void Fit();
  void PlacePlate();
  void MarkPlayer();
  void Flinch();
  void Fade();
  void Mirror(Image& copy, float opacity) const;

  const AnimationSet* fittedFigure_ = nullptr;
  float fittedScale_ = 0;
  float height_ = 0;  // of the figure, in the mover's units
  int damageSeen_ = 0;
  float flinch_ = 0;  // from 1 at the hit down to 0
  float age_ = 0;
  float timeDead_ = 0;
};

}  // namespace tharn
