// What a manifest's pictures are made from: the asset packages, the manifest's own SVG and its
// recipes. One studio serves all the threads that paint one manifest.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bake/bitmap.h"
#include "bake/folders.h"
#include "bake/node.h"

namespace tharn::bake {

// Loads each thing once, however many threads ask for it.
template <class Thing>
class Shelf {
 public:
  template <class Load>
  const Thing& Get(const std::string& name, const Load& load) {
    Slot& slot = SlotOf(name);
    const std::lock_guard lock(slot.loading);
    if (!slot.thing) slot.thing = std::make_unique<Thing>(load());
    return *slot.thing;
  }

 private:
  struct Slot {
    std::mutex loading;
    std::unique_ptr<Thing> thing;
  };

  Slot& SlotOf(const std::string& name) {
    const std::lock_guard lock(mutex_);
    return slots_[name];
  }

  std::mutex mutex_;
  std::map<std::string, Slot> slots_;
};

// A sheet of the package together with the table that says where each frame or tile lies on it.
struct Sheet {
  struct Cell {
    int x, y, width, height;
    Vec2 pivot;
  };

  std::string picture;
  std::map<std::string, Cell> cells;  // tiles by "<id>", frames by "<pose> <frame> <direction>"
};

class Studio {
 public:
  Studio(Folders folders, const std::string& manifestName);

  const Node& Manifest() const { return manifest_; }
  // The files and folders of the project that the manifest may read.
  std::vector<std::filesystem::path> Inputs() const;
  Node Recipe(const std::string& name) const;

  // A path such as "images/portraits/male01.png"; either part of the package may hold it.
  std::filesystem::path PackageFile(const std::string& path) const;
  const Bitmap& PackagePicture(const std::string& path);
  Image SheetCell(const std::string& table, const std::string& cell);

  // The SVG elements of an icon, which fill a square of 512 with "currentColor".
  std::string IconBody(const std::string& name);
  // A file in the folder that is named like the manifest, or else in frames/.
  std::string OwnText(const std::string& file) const;

 private:
  Folders folders_;
  std::string name_;
  Node manifest_;
  std::map<std::string, Node> recipes_;
  Shelf<Bitmap> pictures_;
  Shelf<Sheet> sheets_;
  Shelf<Node> documents_;
};

}  // namespace tharn::bake
