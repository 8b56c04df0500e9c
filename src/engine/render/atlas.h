// The baked pictures: which sprite lies where on which page.
//
// Only the tables are read here. They never change, so all worlds share them and sizes are known
// without a window; a page's pixels are loaded by whatever first draws from it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/vec.h"

namespace tharn {

struct AtlasPage {
  std::string file;     // a PNG with straight alpha
  bool mipmaps = true;  // none for pictures that are never drawn much smaller than they are
};

struct Sprite {
  struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  std::string name;
  const AtlasPage* page = nullptr;
  // In pixels of the page, y down. The pivot counts from the sprite's own top left corner.
  Vec2 corner;
  Vec2 pixels;
  Vec2 pivot;
  Border border;  // the frame that a nine-slice keeps unstretched
  float pixelsPerUnit = 64;

  Vec2 Size() const;    // in world units
  Rect Bounds() const;  // in world units around the pivot, y up
  Rect Texels() const { return {corner, corner + pixels}; }
  bool HasBorder() const;
};

// The frames of a baked animation.
struct SpriteSequence {
  std::vector<const Sprite*> frames;
  float seconds = 0;
  bool loop = false;
};

class AtlasLibrary {
 public:
  // Reads every atlas in the directory. One that is damaged is logged and left out.
  explicit AtlasLibrary(const std::filesystem::path& directory);

  // Null when there is none of that name. The pointers live as long as the library.
  const Sprite* FindSprite(std::string_view name) const;
  const SpriteSequence* FindSequence(std::string_view name) const;

  // In alphabetical order.
  std::vector<const Sprite*> SpritesStartingWith(std::string_view prefix) const;

 private:
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::map<std::string, SpriteSequence, std::less<>> sequences_;
};

// The atlases that came with the game, read on first use.
const AtlasLibrary& Atlases();

// For names that ought to exist: a missing one is logged and gives null, which draws nothing.
const Sprite* SpriteNamed(std::string_view name);

}  // namespace tharn
