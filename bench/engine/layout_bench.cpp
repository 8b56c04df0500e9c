// What automatic layout costs in a frame of a crowded page.
#include <benchmark/benchmark.h>

#include "engine/render/image.h"
#include "engine/text/label.h"
#include "engine/ui/box.h"
#include "support/test_world.h"

namespace tharn {
namespace {

// Each of the 250 cells has a row box and three part boxes, 1,000 in all besides the grid's own.
void LayOutAThousandBoxes(benchmark::State& state) {
  TestWorld world;
  world.Make([](Object& root) {
    auto& grid = root.Add<Box>();
    grid.flow = Flow::Grid;
    grid.columns = 10;
    for (int cell = 0; cell < 250; ++cell) {
      Object& row = root.AddChild("Row");
      row.Add<Box>().flow = Flow::Row;
      const auto addPart = [&]() -> Object& { return row.AddChild("Part").Add<Box>().Self(); };
      addPart().Add<Image>();
      addPart().Add<Label>("Row " + std::to_string(cell), 0.3f);
      addPart().Add<Image>();
    }
  });
  // The first step lays out the new tree before timing begins; the loop then measures steps in
  // which the benchmark itself changes nothing.
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(LayOutAThousandBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tharn
