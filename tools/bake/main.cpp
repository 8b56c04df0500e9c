// tharn-bake: turns the manifests in content/ and the asset packages into the files that the game
// loads.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>

#include "bake/cache.h"
#include "bake/contact_sheets.h"
#include "bake/manifest.h"
#include "bake/parallel.h"
#include "bake/sounds.h"
#include "base/files.h"

namespace tharn::bake {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> BatchNames(const Folders& folders) {
  std::vector<std::string> names{kSoundBatch};
  for (const auto& entry : fs::directory_iterator(folders.Art())) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem());
  }
  std::ranges::sort(names);
  return names;
}

void BakeAtlas(const Folders& folders, const std::string& name) {
  Studio studio(folders, name);
  BakeCached(folders, name, studio.Inputs(),
             [&](const fs::path& into) { PaintManifest(studio).Write(into / "atlases", name); });
}

void Bake(const Folders& folders, const std::vector<std::string>& batches) {
  ParallelFor(batches.size(), [&](size_t index) {
    const std::string& name = batches[index];
    try {
      name == kSoundBatch ? BakeSounds(folders) : BakeAtlas(folders, name);
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("{}: {}", name, error.what()));
    }
  });
}

}  // namespace
}  // namespace tharn::bake

int main(int argc, char** argv) {
  using namespace tharn::bake;

  Folders folders{.project = ".", .packages = THARN_ASSET_CACHE, .output = tharn::DataDirectory()};
  std::vector<std::string> only;
  std::filesystem::path sheets;
  CLI::App app("Bakes Tharn's art and sound.");
  app.add_option("names", only, "Bake only these manifests");
  app.add_option("--project", folders.project, "The folder that holds content/")
      ->capture_default_str();
  app.add_option("--packages", folders.packages, "Where the asset packages are unpacked")
      ->capture_default_str();
  app.add_option("--out", folders.output, "Where the game's files go")->capture_default_str();
  app.add_option("--sheets", sheets, "Also write contact sheets into this folder");
  CLI11_PARSE(app, argc, argv);

  try {
    std::vector<std::string> batches = only.empty() ? BatchNames(folders) : only;
    Bake(folders, batches);
    if (only.empty()) KeepOnlyBatches(folders, batches);
    std::erase(batches, kSoundBatch);
    if (!sheets.empty()) WriteContactSheets(folders, batches, sheets);
  } catch (const std::exception& error) {
    fmt::print(stderr, "tharn-bake: {}\n", error.what());
    return 1;
  }
}
