/*
 * Packs an atlas's sprites onto page bitmaps and writes these beside a JSON manifest, or reads
 * such a manifest back into sprites. Write has Pack sort the sprites by group; each group is laid
 * out on pages of its own, and pasting waits until all pages exist. Sprites are identified by
 * address between the steps, so the sprite vector must stay as it is until Write is done.
 */
#include "bake/atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "bake/cache.h"
#include "bake/parallel.h"
#include "base/json.h"

namespace tharn::bake {
namespace {

constexpr int kLargestPage = 4096;
constexpr int kPadding = 2;

// The corner of the sprite itself; its padding begins kPadding pixels further left and up.
struct Spot {
  int page, x, y;
};

struct Packing {
  std::vector<Bitmap> pages;
  std::map<const Atlas::Sprite*, Spot> spots;
};

// Fills rows from the left, tallest sprites first, on pages about as wide as they are high.
void PackGroup(std::vector<const Atlas::Sprite*> sprites, Packing& packing) {
  // The height is negated to sort downwards, and equal heights keep the order of the sprite
  // vector, since its addresses rise, so the same atlas is packed the same way each time.
  std::ranges::sort(sprites, {},
                    [](const auto* sprite) { return std::pair(-sprite->bitmap.height, sprite); });
  double area = 0;
  int pageWidth = 0;
  for (const auto* sprite : sprites) {
    const Bitmap& bitmap = sprite->bitmap;
    if (std::max(bitmap.width, bitmap.height) + 2 * kPadding > kLargestPage) {
      throw std::runtime_error(fmt::format("{} is too large for a page", sprite->name));
    }
    area += double(bitmap.width + 2 * kPadding) * (bitmap.height + 2 * kPadding);
    pageWidth = std::max(pageWidth, bitmap.width + 2 * kPadding);
  }
  // A sprite alone, as the desktop's icon is, gets a page of its own size.
  const int roomy = sprites.size() == 1 ? 0 : int(std::sqrt(area) * 1.1);
  // At least as wide as the widest sprite: a single one of 64x32 gets a page of 68x36. Four of
  // 96x96 cover 40000 pixels with padding, so the width is 220 and two stand in each of two rows.
  pageWidth = std::clamp(roomy, pageWidth, kLargestPage);

  int x = 0, y = 0, bottom = 0;
  const auto closePage = [&] { packing.pages.emplace_back(pageWidth, bottom); };
  for (const auto* sprite : sprites) {
    const int width = sprite->bitmap.width + 2 * kPadding;
    const int height = sprite->bitmap.height + 2 * kPadding;
    // The row must be wrapped before the height is checked, because this moves y. As heights only
    // fall, the first sprite of a row settles its height.
    if (x + width > pageWidth) x = 0, y = bottom;
    // No page is closed empty: a sprite on a fresh page fits, as the loop above has checked.
    if (y + height > kLargestPage) closePage(), x = y = bottom = 0;
    // The page still open has no entry in pages yet, so their count is its index, earlier groups
    // included.
    packing.spots[sprite] = {int(packing.pages.size()), x + kPadding, y + kPadding};
    x += width;
    bottom = std::max(bottom, y + height);
  }
  closePage();
}

// The edge pixels are repeated into the padding, so that a stretched sprite keeps its edge.
void Paste(const Bitmap& sprite, Bitmap& page, Spot spot) {
  for (int y = -kPadding; y < sprite.height + kPadding; ++y) {
    for (int x = -kPadding; x < sprite.width + kPadding; ++x) {
      // For x = -2 and -1 the clamp reads column 0.
      page.At(spot.x + x, spot.y + y) =
          sprite.At(std::clamp(x, 0, sprite.width - 1), std::clamp(y, 0, sprite.height - 1));
    }
  }
}

Packing Pack(const std::vector<Atlas::Sprite>& sprites) {
  std::map<std::string, std::vector<const Atlas::Sprite*>> groups;
  std::set<std::string_view> names;
  for (const Atlas::Sprite& sprite : sprites) {
    if (!names.insert(sprite.name).second)
      throw std::runtime_error(fmt::format("{} is there twice", sprite.name));
    groups[sprite.group].push_back(&sprite);
  }
  Packing packing;
  for (const auto& [name, group] : groups) PackGroup(group, packing);
  for (const auto& [sprite, spot] : packing.spots)
    Paste(sprite->bitmap, packing.pages[spot.page], spot);
  return packing;
}

template <class List>
void WriteList(JsonWriter& out, std::string_view key, const List& list) {
  out.Key(key).BeginArray();
  for (const auto& item : list) out.Value(item);
  out.EndArray();
}

void WriteSprite(JsonWriter& out, const Atlas::Sprite& sprite, Spot spot) {
  const auto tenths = [](float value) { return std::round(value * 10) / 10; };
  out.Key(sprite.name).BeginObject().Key("page").Value(spot.page);
  WriteList(out, "rect", std::array{spot.x, spot.y, sprite.bitmap.width, sprite.bitmap.height});
  WriteList(out, "pivot", std::array{tenths(sprite.pivot.x), tenths(sprite.pivot.y)});
  out.Key("ppu").Value(sprite.ppu);
  if (!sprite.border.empty()) WriteList(out, "border", sprite.border);
  out.EndObject();
}

}  // namespace

void Atlas::Write(const std::filesystem::path& folder, const std::string& name) const {
  const Packing packing = Pack(sprites);
  std::vector<std::string> pageNames;
  while (pageNames.size() < packing.pages.size())
    pageNames.push_back(fmt::format("{}-{}.png", name, pageNames.size()));

  JsonWriter out;
  WriteList(out.BeginObject(), "pages", pageNames);
  // Left out when true, which is what Read assumes for an absent key.
  if (!mipmaps) out.Key("mipmaps").Value(false);
  out.Key("sprites").BeginObject();
  for (const Sprite& sprite : sprites) WriteSprite(out, sprite, packing.spots.at(&sprite));
  out.EndObject().Key("sequences").BeginObject();
  for (const Sequence& sequence : sequences) {
    WriteList(out.Key(sequence.name).BeginObject(), "frames", sequence.frames);
    out.Key("seconds").Value(sequence.seconds).Key("loop").Value(sequence.loop).EndObject();
  }
  // Spill also creates the folder, which SavePng does not, so the manifest goes first.
  Spill(folder / (name + ".json"), out.EndObject().EndObject().Take());
  ParallelFor(pageNames.size(),
              [&](size_t page) { packing.pages[page].SavePng(folder / pageNames[page]); });
}

Atlas Atlas::Read(const std::filesystem::path& file) {
  const Json json = Json::ParseCommented(Slurp(file));
  std::vector<Bitmap> pages;
  for (const Json& page : json["pages"])
    pages.push_back(Bitmap::Load(file.parent_path() / page.text));

  Atlas atlas;
  atlas.mipmaps = json["mipmaps"].Bool(true);
  for (const Json& sprite : json["sprites"]) {
    const std::vector<Json>& rect = sprite["rect"].items;
    const std::vector<Json>& pivot = sprite["pivot"].items;
    // The rectangle leaves out the padding, so a sprite comes back at its own size; a page index
    // out of range throws.
    const Image image = pages.at(sprite["page"].Int())
                            .Cut(rect[0].Int(), rect[1].Int(), rect[2].Int(), rect[3].Int());
    atlas.sprites.push_back({.name = sprite.key,
                             .bitmap = Bitmap(image),
                             .pivot = {pivot[0].Float(), pivot[1].Float()},
                             .ppu = sprite["ppu"].Float()});
  }
  for (const Json& sequence : json["sequences"]) {
    atlas.sequences.push_back(
        {sequence.key, {}, sequence["seconds"].Float(), sequence["loop"].Bool()});
    for (const Json& frame : sequence["frames"])
      atlas.sequences.back().frames.push_back(frame.text);
  }
  return atlas;
}

}  // namespace tharn::bake
