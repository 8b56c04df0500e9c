// Our own share of a busy frame: sorting, text layout and batching, up to the calls into SDL.
#include <benchmark/benchmark.h>

#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/render/frame_builder.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "figure.h"
#include "support/test_atlas.h"

namespace tharn {
namespace {

constexpr int kFrames = 2000;

// The two atlases alternate at one order, in the order of the tree or sorted by y. Sorting is the
// worst case for batching: overlaps then form chains from the top of the screen to the bottom.
void DrawSpritesAndLabels(benchmark::State& state) {
  const bool sortByY = state.range(0);
  const TestAtlas atlas;
  World world;
  const World::Scope scope(world);
  Camera& camera = world.NewObject("Camera").Add<Camera>();
  camera.halfHeight = 12;

  std::vector<Object*> objects;
  const auto scatter = [&]() -> Object& {
    objects.push_back(&world.NewObject("thing"));
    objects.back()->SetPosition(camera.VisibleSize() * Vec2{world.random.Float(-0.5f, 0.5f),
                                                            world.random.Float(-0.5f, 0.5f)});
    return *objects.back();
  };
  for (int i = 0; i < 1000; ++i) {
    Object& unit = scatter();
    unit.Add<DrawGroup>().sortByY = sortByY;
    unit.Add<Image>(atlas[i % 2 ? "white" : "other"]);
  }
  std::vector<Label*> labels;
  for (int i = 0; i < 100; ++i) {
    labels.push_back(&scatter().Add<Label>("", 0.7f, 1));
    labels.back()->outline.width = 0.08f;
  }

  FrameBuilder builder;
  builder.Build(world);
  int number = 0;
  std::size_t calls = 0;
  const double start = CpuMilliseconds();
  for (auto _ : state) {
    const Vec3 sway{number / 100 % 2 ? 0.05f : -0.05f, 0};
    for (Object* object : objects) object->SetLocalPosition(object->LocalPosition() + sway);
    for (Label* label : labels) label->text = std::to_string(++number);
    calls = std::max(calls, builder.Build(world).Batches().size());
  }
  const double spent = CpuMilliseconds() - start;
  state.counters["calls"] = calls;
  const char* what =
      sortByY ? "The same, sorted by y" : "Drawing 1,000 sprites and 100 changing labels";
  ReportFigure(what, spent / kFrames, "ms", Goal::AtMost, 1);
  if (!sortByY) ReportFigure("Draw calls for them", calls, "calls", Goal::AtMost, 20);
}
BENCHMARK(DrawSpritesAndLabels)
    ->ArgName("sortByY")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tharn
