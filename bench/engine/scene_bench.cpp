/*
 * Steps worlds full of objects and reports the mean processor time of a step. Both benchmarks fill
 * a world and hand it to the same helper, one with components that age and wait in routines, the
 * other with circles that move and count contacts. The second measures two crowds to show how cost
 * grows with their number.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "figure.h"

namespace tharn {
namespace {

// One step goes untimed first, so the objects' first-frame work stays out of the mean.
double MillisecondsPerStep(World& world, int frames) {
  world.Step(1 / 60.f);
  const double start = CpuMilliseconds();
  for (int i = 0; i < frames; ++i) world.Step(1 / 60.f);
  return (CpuMilliseconds() - start) / frames;
}

struct Busy : Component {
  void OnFirstFrame() override { StartRoutine(WaitCo()); }
  void OnFrame() override { age += DeltaTime(); }
  Routine WaitCo() {
    while (true) co_await GameSeconds(Rng().Float(0.5f, 3));
  }
  float age = 0;
};

void TenThousandObjects(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10'000; ++i) world.NewObject("busy").Add<Busy>();
  for (auto _ : state) {
    ReportFigure("10,000 objects with a step and a waiting routine, a frame",
                 MillisecondsPerStep(world, 1000), "ms", Goal::AtMost, 1);
  }
}
BENCHMARK(TenThousandObjects)->Iterations(1);

struct Wanderer : Component {
  void OnFrame() override {
    const Vec2 next = Position().XY() + velocity * DeltaTime();
    // The step over the edge is still taken; at equal steps the turned velocity undoes it in the
    // next frame.
    if (!field.Contains(next)) velocity = -velocity;
    SetPosition(next);
  }
  void OnContactEnter(Collider&) override { ++contacts; }
  void OnContactStay(Collider&) override { ++contacts; }

  Rect field;
  Vec2 velocity;
  int contacts = 0;
};

// A battle has about a hundred bodies on a field of 95 by 50.
double CollisionCost(int count) {
  World world;
  // Area grows with the count, so density holds: 1,000 bodies get about 300 by 158.
  const Rect field{{}, Vec2{95, 50} * std::sqrt(static_cast<float>(count) / 100)};
  for (int i = 0; i < count; ++i) {
    Object& unit = world.NewObject("unit");
    unit.SetPosition({world.random.Float(0, field.max.x), world.random.Float(0, field.max.y)});
    unit.Add<CircleCollider>(1.75f).role = Collider::Role::Body;
    auto& wanderer = unit.Add<Wanderer>();
    wanderer.field = field;
    wanderer.velocity = Vec2::FromAngle(world.random.Float(0, 360)) * 11;
  }
  return MillisecondsPerStep(world, 1000);
}

void MovingColliders(benchmark::State& state) {
  for (auto _ : state) {
    const double thousand = CollisionCost(1000);
    ReportFigure("1,000 moving colliders with their events, a step", thousand, "ms", Goal::AtMost,
                 1);
    // Cost in proportion to the number would give 10, testing all pairs about 100.
    ReportFigure("1,000 colliders against 100", thousand / CollisionCost(100), "times",
                 Goal::AtMost, 15);
  }
}
BENCHMARK(MovingColliders)->Iterations(1);

}  // namespace
}  // namespace tharn
