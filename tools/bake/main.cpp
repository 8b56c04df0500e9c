// tharn-bake: turns the manifests in content/ and the asset packages into the files that the game
// loads.
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "bake/batches.h"
#include "bake/cache.h"
#include "bake/contact_sheets.h"
#include "bake/folders.h"
#include "bake/sounds.h"
#include "base/files.h"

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
  // The macro returns from main itself after --help or a bad argument, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);

  try {
    std::vector<std::string> batches = only.empty() ? BatchNames(folders) : only;
    Bake(folders, batches);
    // Names from the command line are only a part of the project, and a part must not decide what
    // is kept. This step needs the full list from BatchNames.
    if (only.empty()) KeepOnlyBatches(folders, batches);
    // The sound batch leaves the list only now, because Bake and KeepOnlyBatches must still see
    // it, while contact sheets are made for the other batches.
    std::erase(batches, kSoundBatch);
    if (!sheets.empty()) WriteContactSheets(folders, batches, sheets);
  } catch (const std::exception& error) {
    fmt::print(stderr, "tharn-bake: {}\n", error.what());
    return 1;
  }
}
