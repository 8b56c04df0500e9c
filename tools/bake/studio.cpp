/*
 * Loads a manifest and its recipes, then finds and reads the package pictures, sheet tables and
 * icons that painting asks for by name. The constructor fills the manifest and the recipes, which
 * the methods here leave unchanged, while pictures, tables and the icon set are loaded on first
 * request and shared through the shelves. A sheet cell is reached in steps, from table to cell to
 * picture. A name or package file that can't be found ends in an exception that carries it.
 */
#include "bake/studio.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bake/cache.h"

namespace tharn::bake {
namespace {

// With '=' and ',' turned into spaces, "frame=0,2,10,20,64,64,32,60" below a "[run]" line becomes
// the cell "run 0 2" at x 10, y 20, 64 by 64, with its pivot at 32, 60. A pose holds for the frame
// lines after it until the next bracketed line.
Sheet ReadSheet(const std::filesystem::path& table) {
  Sheet sheet;
  std::ifstream in(table);
  std::string pose;
  for (std::string line; std::getline(in, line);) {
    std::ranges::replace_if(line, [](char c) { return c == '=' || c == ','; }, ' ');
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key.starts_with('[')) pose = key.substr(1, key.size() - 2);
    if (key == "image" || key == "img") words >> sheet.picture;
    if (key != "tile" && key != "frame") continue;

    std::string name;
    words >> name;
    if (key == "frame") {
      std::string direction;
      words >> direction;
      name = fmt::format("{} {} {}", pose, name, direction);
    }
    Sheet::Cell& cell = sheet.cells[name];
    words >> cell.x >> cell.y >> cell.width >> cell.height >> cell.pivot.x >> cell.pivot.y;
  }
  return sheet;
}

}  // namespace

Studio::Studio(Folders folders, const std::string& manifestName)
    : folders_(std::move(folders)),
      name_(manifestName),
      manifest_(Node::Load(folders_.Art() / (name_ + ".json"))) {
  const auto addRecipes = [this](const Node& file) {
    for (const auto& [name, recipe] : file["recipes"].Members()) recipes_[name] = recipe;
  };
  for (const Node& file : manifest_["include"].Items())
    addRecipes(Node::Load(folders_.Art() / "shared" / file.Text()));
  // The manifest's own recipes go in last, so they replace shared ones of the same name, just as a
  // later include replaces an earlier one.
  addRecipes(manifest_);
}

std::vector<std::filesystem::path> Studio::Inputs() const {
  std::vector inputs{folders_.Art() / (name_ + ".json"), folders_.Art() / name_,
                     folders_.Art() / "frames"};
  for (const Node& file : manifest_["include"].Items())
    inputs.push_back(folders_.Art() / "shared" / file.Text());
  return inputs;
}

Node Studio::Recipe(const std::string& name) const {
  const auto found = recipes_.find(name);
  if (found == recipes_.end())
    throw std::runtime_error(fmt::format("there is no recipe \"{}\"", name));
  return found->second;
}

std::filesystem::path Studio::PackageFile(const std::string& path) const {
  // The first folder that holds the file wins, and "." stands for the package root itself.
  for (const char* part : {"fantasycore", "empyrean_campaign", "."}) {
    const auto file = folders_.PackageRoot() / part / path;
    if (std::filesystem::is_regular_file(file)) return file;
  }
  throw std::runtime_error(fmt::format("{} is not in {}", path, folders_.PackageRoot().string()));
}

const Bitmap& Studio::PackagePicture(const std::string& path) {
  return pictures_.Get(path, [&] { return Bitmap::Load(PackageFile(path)); });
}

Image Studio::SheetCell(const std::string& table, const std::string& cell) {
  const Sheet& sheet = sheets_.Get(table, [&] { return ReadSheet(PackageFile(table)); });
  const auto found = sheet.cells.find(cell);
  if (found == sheet.cells.end())
    throw std::runtime_error(fmt::format("{} has no \"{}\"", table, cell));
  const auto& [x, y, width, height, pivot] = found->second;
  Image image = PackagePicture(sheet.picture).Cut(x, y, width, height);
  image.pivot = pivot;
  return image;
}

std::string Studio::IconBody(const std::string& name) {
  const Node icon =
      documents_.Get("icons", [&] { return Node::Load(folders_.IconSet()); })["icons"][name];
  if (!icon) throw std::runtime_error(fmt::format("the icon set has no \"{}\"", name));
  return icon["body"].Text();
}

std::string Studio::OwnText(const std::string& file) const {
  // A file in the manifest's own folder hides the one of the same name in frames/.
  const auto own = folders_.Art() / name_ / file;
  return Slurp(std::filesystem::exists(own) ? own : folders_.Art() / "frames" / file);
}

}  // namespace tharn::bake
