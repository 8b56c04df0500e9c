/*
 * Shows particles without moving them step by step: each keeps its birth, lifetime, seed and
 * birthplace, and its position, turn and size are worked out from these when asked for. OnShow
 * clears and plays; each OnLateFrame advances `clock_`, drops the expired and adds those due by
 * time and by distance travelled. Since Flight and Draw read `emission` afresh, a change to it
 * also alters particles already in the air.
 */
#include "engine/render/particles.h"

#include "engine/render/painter.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

constexpr int kMostParticles = 1000;
constexpr float kShortestRound = 0.01f;
// A longer step in one frame is a teleport, which leaves no trail.
constexpr float kLongestTrailStep = 30;

// Each of a particle's traits is a hash of its seed, so none of them needs storing.
enum class Trait : std::uint32_t {
  Lifetime,
  Angle,
  Radius,
  BoxX,
  BoxY,
  Speed,
  Direction,
  Size,
  Rotation,
  Spin
};

// Unsigned products wrap, which the mixing relies on. The top 24 bits fit a float exactly, so the
// result runs from 0 to just under 1. A new order of traits would change the look of each seed.
float Chance(std::uint32_t seed, Trait trait) {
  std::uint32_t bits = seed * 0x9E3779B1u + static_cast<std::uint32_t>(trait) * 0x85EBCA77u;
  bits = (bits ^ bits >> 16) * 0x7FEB352Du;
  bits = (bits ^ bits >> 15) * 0x846CA68Bu;
  return static_cast<float>(bits >> 8) / (1 << 24);
}

float Pick(Spread spread, std::uint32_t seed, Trait trait) {
  return Lerp(spread.min, spread.max, Chance(seed, trait));
}

// Keeps a world's emitters from all looking alike without touching the game's random source.
struct EmitterSeeds {
  // Plays start 65537 seeds apart, so two neighbours share none until one has used up that many.
  std::uint32_t Next() { return last += 0x10001; }
  std::uint32_t last = 0;
};

// Where a particle is at some age, in the space of the emitter that bore it.
class Flight {
 public:
  Flight(const Emission& emission, std::uint32_t seed, const Affine& place) : emission_(emission) {
    const Vec2 bearing = Vec2::FromAngle(360 * Chance(seed, Trait::Angle));
    // Even over the area, not crowded at the centre.
    const auto [inner, outer] = emission.radius;
    // Picks the squared radius: between 0 and 2, a chance of 0.25 gives the root of 1, so a
    // quarter of the particles fill the inner quarter of the area.
    start_ = bearing * std::sqrt(Pick({inner * inner, outer * outer}, seed, Trait::Radius));
    inBox_ =
        emission.box * Vec2{Chance(seed, Trait::BoxX) - 0.5f, Chance(seed, Trait::BoxY) - 0.5f};
    velocity_ =
        (emission.outward ? bearing
                          : Vec2::FromAngle(Pick(emission.direction, seed, Trait::Direction))) *
        Pick(emission.speed, seed, Trait::Speed);
    if (emission.gravity != Vec2{}) {
      // Gravity is given in world directions and turned into the emitter's space, so a tilted
      // emitter still drops things straight down. The axis length makes its pull grow with the
      // emitter's scale.
      gravity_ = place.Inverse().Direction(emission.gravity * place.yAxis.Length());
    }
  }

  Vec2 At(float age) const {
    const float drag = emission_.drag;
    // Distance under a speed that decays exponentially: speed 4 with drag 2 levels off at 2 units.
    // Zero drag needs its own case to avoid dividing by it.
    Vec2 flown = start_ + velocity_ * (drag > 0 ? (1 - std::exp(-drag * age)) / drag : age);
    if (emission_.orbit != 0) flown = flown.Rotated(emission_.orbit * age);
    // Flattened after the orbit's turn, so circles become ellipses that keep their own axes. The
    // box offset and gravity are added outside of that.
    return inBox_ + flown * Vec2{1, emission_.flatten} + gravity_ * (age * age / 2);
  }

  float HeadingAt(float age) const { return (At(age + 0.02f) - At(age)).Angle(); }

 private:
  const Emission& emission_;
  Vec2 start_, inBox_, velocity_, gravity_;
};

}  // namespace

Particles::Particles(Emission emission, int order) : emission(std::move(emission)) {
  this->order = order;
}

void Particles::Play() {
  // Living particles keep their age as the clock restarts: born at 4 with the clock at 5, one now
  // counts as born at -1.
  for (Particle& particle : particles_) particle.birth -= clock_;
  clock_ = 0;
  emitting_ = true;
  // Keeps the next frame from drawing a trail from where the previous play ended.
  placed_ = false;
  nextSeed_ = GetWorld().Use<EmitterSeeds>().Next();
}

void Particles::Stop() { emitting_ = false; }

void Particles::Clear() { particles_.clear(); }

float Particles::TotalSeconds() const {
  const bool onlyBursts = emission.perSecond <= 0 && emission.perUnit <= 0;
  return emission.delay + (onlyBursts ? 0 : emission.duration) + emission.lifetime.max;
}

void Particles::OnShow() {
  Clear();
  Play();
}

void Particles::OnLateFrame() {
  const Clock& clock = GetWorld().clock;
  const float from = clock_;
  clock_ += emission.realTime ? clock.realDelta : clock.delta;
  std::erase_if(particles_, [this](const Particle& particle) {
    return clock_ >= particle.birth + particle.lifetime;
  });
  if (!emitting_) return;

  // The last frame of a single round stops at its end, so what was due before it is still born;
  // `end` then falls short of the clock and emission switches off below.
  const float end = emission.loop ? clock_ : std::min(clock_, emission.delay + emission.duration);
  const Affine& place = Self().Transform();
  EmitOverTime(from, end, place);
  if (placed_ && clock_ > emission.delay) EmitAlongPath(from, end, place);
  lastPosition_ = place.origin;
  placed_ = true;
  emitting_ = end == clock_;
}

void Particles::EmitOverTime(float from, float to, const Affine& place) {
  // Those that would be dead already need not be born.
  from = std::max(from, clock_ - std::max(emission.lifetime.max, 1.f));
  const auto atEach = [&](float interval, auto emit) {
    // Takes moments from `from` up to but not including `to`, so consecutive frames neither skip
    // nor repeat one. With interval 0.1 and no delay, 0.25 to 0.45 gives 0.3 and 0.4.
    for (int n = CeilToInt(std::max(0.f, from - emission.delay) / interval);
         n * interval < to - emission.delay; ++n) {
      emit(emission.delay + n * interval);
    }
  };
  const auto burst = [&](float birth) {
    for (int i = 0; i < emission.burst; ++i) Emit(birth, place);
  };
  if (emission.loop) {
    // Compared with the clock and not with `to`, which equals the delay when the duration is 0 and
    // would leave the burst out.
    atEach(std::max(emission.duration, kShortestRound), burst);
  } else if (from <= emission.delay && emission.delay < clock_) {
    burst(emission.delay);
  }
  if (emission.perSecond > 0)
    atEach(1 / emission.perSecond, [&](float birth) { Emit(birth, place); });
}

void Particles::EmitAlongPath(float from, float to, const Affine& place) {
  const float distance = Distance(lastPosition_, place.origin);
  if (!(emission.perUnit > 0 && distance > 0 && distance < kLongestTrailStep)) return;
  const float due = distance * emission.perUnit;
  // The fraction left over carries into the next frame. With 0.5 owed and 2 due, births fall at
  // shares 0.25 and 0.75 of the way, and 0.5 stays owed.
  for (owedForPath_ += due; owedForPath_ >= 1; --owedForPath_) {
    const float share = 1 - (owedForPath_ - 1) / due;
    Emit(Lerp(from, to, share),
         {place.xAxis, place.yAxis, Lerp(lastPosition_, place.origin, share)});
  }
}

void Particles::Emit(float birth, const Affine& place) {
  const std::uint32_t seed = nextSeed_++;
  // At the limit the newcomer is dropped, not an older one, though its seed is spent.
  if (Count() < kMostParticles) {
    particles_.push_back({birth, Pick(emission.lifetime, seed, Trait::Lifetime), seed, place});
  }
}

Affine Particles::PlaceOf(const Particle& particle) const {
  return emission.worldSpace ? particle.origin : Self().Transform();
}

const Sprite* Particles::SpriteAt(float life) const {
  if (!emission.sequence || emission.sequence->frames.empty()) return emission.sprite;
  const int count = static_cast<int>(emission.sequence->frames.size());
  // Of 4 frames, a life of 0.6 shows index 2; clamping covers a life of 1 or more.
  return emission.sequence->frames[Clamp(ToInt(life * count), 0, count - 1)];
}

Rect Particles::LocalBounds() const {
  const Affine localFromWorld = Self().Transform().Inverse();
  Rect bounds;
  for (const Particle& particle : particles_) {
    const Affine place = PlaceOf(particle);
    const Vec2 point = Flight(emission, particle.seed, place).At(clock_ - particle.birth);
    // From the birthplace's space through the world into the object's present one, so particles
    // left behind in world space widen the bounds.
    bounds = bounds.Including(localFromWorld.Point(place.Point(point)));
  }
  return bounds.Grown(emission.size.max / 2);
}

void Particles::Draw(Painter& painter) const {
  if (color.a <= 0) return;
  for (const Particle& particle : particles_) {
    const float age = clock_ - particle.birth;
    const float life = age / particle.lifetime;
    const Sprite* sprite = SpriteAt(life);
    // A long frame can add a particle that has already expired. The negated test also skips a NaN
    // life, from an age and lifetime of 0.
    if (!sprite || !(life < 1)) continue;

    const Affine place = PlaceOf(particle);
    const Flight flight(emission, particle.seed, place);
    const float degrees = Pick(emission.rotation, particle.seed, Trait::Rotation) +
                          Pick(emission.spin, particle.seed, Trait::Spin) * age +
                          (emission.alongPath ? flight.HeadingAt(age) : 0);
    // Frames of a sequence are trimmed to different sizes; the middle one sets the scale for all.
    const Sprite* yardstick = SpriteAt(0.5f);
    // Dividing by the width makes `size` a width in units: 0.5 for a sprite 2 units wide scales it
    // by 0.25.
    const float scale = Pick(emission.size, particle.seed, Trait::Size) *
                        emission.sizeOverLife.At(life, 1) /
                        (yardstick ? yardstick : sprite)->Size().x;
    Color tint = color * emission.colorOverLife.At(life, kWhite);
    tint.a *= emission.opacityOverLife.At(life, 1);

    painter.Add(sprite->page, {sprite->Bounds(), sprite->Texels(), tint},
                painter.ScreenFromWorld() * place *
                    Affine::From(flight.At(age), degrees, {scale * emission.stretch, scale}));
  }
}

}  // namespace tharn
