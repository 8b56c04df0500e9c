/*
 * Brings each batch up to date on its own: the sounds through BakeSounds, any other name as a
 * manifest whose painted atlas goes through the cache.
 */
#include "bake/batches.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/cache.h"
#include "bake/folders.h"
#include "bake/manifest.h"
#include "bake/parallel.h"
#include "bake/sounds.h"
#include "bake/studio.h"

namespace tharn::bake {
namespace {

namespace fs = std::filesystem;

void BakeAtlas(const Folders& folders, const std::string& name) {
  Studio studio(folders, name);
  // The studio is set up even if nothing has changed, because it names the inputs; painting
  // happens only when BakeCached calls back.
  BakeCached(folders, name, studio.Inputs(),
             [&](const fs::path& into) { PaintManifest(studio).Write(into / "atlases", name); });
}

}  // namespace

std::vector<std::string> BatchNames(const Folders& folders) {
  std::vector<std::string> names{kSoundBatch};
  for (const auto& entry : fs::directory_iterator(folders.Art())) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem());
  }
  // A directory is listed in no particular order.
  std::ranges::sort(names);
  return names;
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

}  // namespace tharn::bake
