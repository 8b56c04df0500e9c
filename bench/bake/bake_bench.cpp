// How long the bake takes from nothing, as in a new checkout with an empty cache, and again when
// nothing has changed, as in every build after that.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bake/batches.h"
#include "bake/cache.h"
#include "bake/folders.h"
#include "figure.h"
#include "support/scratch_folder.h"

namespace tharn::bake {
namespace {

namespace fs = std::filesystem;

double SecondsToBake(const Folders& folders) {
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> batches = BatchNames(folders);
  Bake(folders, batches);
  KeepOnlyBatches(folders, batches);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WholeBake(benchmark::State& state) {
  for (auto _ : state) {
    // The packages as they are, beside a cache of their own.
    const ScratchFolder scratch;
    const Folders installed{.project = THARN_PROJECT, .packages = THARN_ASSET_CACHE, .output = {}};
    const Folders folders{installed.project, scratch.path / "packages", scratch.path / "out"};
    for (const fs::path& package : {installed.PackageRoot(), installed.IconSet()}) {
      const fs::path link = folders.packages / package.lexically_relative(installed.packages);
      fs::create_directories(link.parent_path());
      fs::create_symlink(package, link);
    }
    ReportFigure("a whole bake, with an empty cache", SecondsToBake(folders), "s", Goal::AtMost,
                 60);
    ReportFigure("a bake with nothing changed", SecondsToBake(folders), "s", Goal::AtMost, 1);
  }
}
BENCHMARK(WholeBake)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn::bake
