// Sparks, smoke and trails: many short-lived sprites from one emitter.
//
// Particles are only for the eye. They have their own random numbers, and a world that nobody
// draws spends next to nothing on them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/track.h"
#include "engine/render/atlas.h"
#include "engine/render/drawable.h"

namespace tharn {

// Each particle takes its own value from the range. `{2}` is exactly 2.
struct Spread {
  float min = 0;
  float max = min;
};

// Lengths are in the emitter's units, angles in degrees anticlockwise from east.
struct Emission {
  const Sprite* sprite = nullptr;
  const SpriteSequence* sequence = nullptr;  // instead of the sprite: played once over each life

  // When. Each round of `duration` seconds opens with the burst.
  float delay = 0;
  float duration = 1;
  bool loop = false;
  int burst = 0;
  float perSecond = 0;
  float perUnit = 0;      // per world unit that the emitter travels: a trail without gaps
  bool realTime = false;  // goes on while the game is paused

  // Where: in a disc or ring, plus anywhere in a box.
  Spread radius{};
  Vec2 box{};
  float flatten = 1;        // squashes the ring and the flight: below 1 they lie on the ground
  bool worldSpace = false;  // stay behind when the emitter moves on

  // How they move.
  Spread lifetime{1};
  Spread speed{};
  Spread direction{0, 360};
  bool outward = false;  // away from the centre instead; towards it at a negative speed
  Vec2 gravity{};        // always along the world's axes
  float drag = 0;        // speed falls by the factor e in 1 / drag seconds
  float orbit = 0;       // degrees a second around the centre

  // How they look. The tracks run from 0 at birth to 1 at death.
  Spread size{1};     // the width; the height follows the sprite
  float stretch = 1;  // multiplies the width alone
  Spread rotation{};
  Spread spin{};           // degrees a second
  bool alongPath = false;  // the sprite's x axis points the way it flies
  Track<float> sizeOverLife{};
  Track<float> opacityOverLife{{0, 0}, {0.1f, 1}, {0.6f, 1}, {1, 0}};
  Track<Color> colorOverLife{};  // multiplies the emitter's colour
};

// Starts by itself whenever its object is shown. `color` tints all its particles.
class Particles : public Drawable {
 public:
  Particles() = default;
  explicit Particles(Emission emission, int order = 0);

  Emission emission;

  void Play();   // from the beginning
  void Stop();   // emits no more; those alive live on
  void Clear();  // removes those alive
  bool IsEmitting() const { return emitting_; }
  int Count() const { return static_cast<int>(particles_.size()); }

  // Seconds from the start until the last particle of one round has died.
  float TotalSeconds() const;

  Rect LocalBounds() const override;
  void Draw(Painter& painter) const override;

  void OnShow() override;
  void OnLateFrame() override;

 private:
  // Its looks and its place at any age follow from these, so nothing is stepped.
  struct Particle {
    float birth;
    float lifetime;
    std::uint32_t seed;
    Affine origin;  // the emitter's place in the world at birth
  };

  void EmitOverTime(float from, float to, const Affine& place);
  void EmitAlongPath(float from, float to, const Affine& place);
  void Emit(float birth, const Affine& place);
  Affine PlaceOf(const Particle& particle) const;
  const Sprite* SpriteAt(float life) const;

  std::vector<Particle> particles_;
  float clock_ = 0;
  bool emitting_ = false;
  bool placed_ = false;
  Vec2 lastPosition_;
  float owedForPath_ = 0;
  std::uint32_t nextSeed_ = 0;
};

}  // namespace tharn
