/*
 * Builds lookup tables of sprites and sequences from the JSON files in a folder. ReadTables keeps
 * the usable files; the AtlasLibrary constructor turns them into pages and sprites, then makes a
 * second pass for the sequences. Sprites point to pages and sequences to sprites, all owned by the
 * library, so entries must not be removed or replaced once others refer to them.
 */
#include "engine/render/atlas.h"

#include <algorithm>

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"

namespace tharn {
namespace {

Vec2 PairAt(const Json& array, size_t first) {
  return {array[first].Float(), array[first + 1].Float()};
}

std::optional<Sprite> ReadSprite(const Json& entry, const std::vector<const AtlasPage*>& pages) {
  // The index counts within the entry's own table. A negative one wraps to a huge size_t, fails
  // the range check below and leaves the page null.
  const size_t page = entry["page"].Int();
  const Json& border = entry["border"];
  Sprite sprite{
      .name = entry.key,
      .page = page < pages.size() ? pages[page] : nullptr,
      .corner = PairAt(entry["rect"], 0),
      .pixels = PairAt(entry["rect"], 2),
      .border = {border[0].Float(), border[1].Float(), border[2].Float(), border[3].Float()}};
  // Without a pivot the centre is used: (32, 16) for a sprite of 64 by 32 pixels.
  sprite.pivot = entry["pivot"].IsArray() ? PairAt(entry["pivot"], 0) : sprite.pixels / 2;
  sprite.pixelsPerUnit = entry["ppu"].Float(sprite.pixelsPerUnit);
  // Size and Bounds divide by `pixelsPerUnit`, so zero must not get through.
  if (!sprite.page || sprite.pixels.x <= 0 || sprite.pixels.y <= 0 || sprite.pixelsPerUnit <= 0) {
    return std::nullopt;
  }
  return sprite;
}

std::vector<Json> ReadTables(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (error) Log::Warning("No atlases in {}: {}", directory.string(), error.message());
  // Directory order is unspecified. Sorting settles which sprite wins when two atlases use one
  // name: the first file's, as emplace keeps the existing entry.
  std::ranges::sort(files);

  std::vector<Json> tables;
  for (const auto& file : files) {
    std::optional<Json> table = Json::Parse(ReadFile(file).value_or(""));
    if (table && (*table)["pages"].IsArray()) {
      tables.push_back(std::move(*table));
    } else {
      Log::Warning("The atlas {} is damaged", file.string());
    }
  }
  return tables;
}

}  // namespace

Vec2 Sprite::Size() const { return pixels / pixelsPerUnit; }

Rect Sprite::Bounds() const {
  // The pivot counts down from the top, while the result has y up. For 64 by 32 pixels, a pivot of
  // (0, 0) and 64 pixels per unit, the corner is (0, -32) / 64 = (0, -0.5), and the box reaches up
  // to (1, 0).
  const Vec2 bottomLeft = Vec2{-pivot.x, pivot.y - pixels.y} / pixelsPerUnit;
  return {bottomLeft, bottomLeft + Size()};
}

bool Sprite::HasBorder() const {
  return border.left + border.top + border.right + border.bottom > 0;
}

AtlasLibrary::AtlasLibrary(const std::filesystem::path& directory) {
  const std::vector<Json> tables = ReadTables(directory);
  for (const Json& table : tables) {
    std::vector<const AtlasPage*> pages;
    for (const Json& file : table["pages"]) {
      // Each page has its own allocation, so the pointers in the sprites survive the growth of
      // `pages_`.
      pages_.push_back(
          std::make_unique<AtlasPage>((directory / file.Text()).string(), table["mipmaps"].Bool(true)));
      pages.push_back(pages_.back().get());
    }
    for (const Json& entry : table["sprites"]) {
      if (std::optional<Sprite> sprite = ReadSprite(entry, pages)) {
        sprites_.emplace(entry.key, std::move(*sprite));
      } else {
        Log::Warning("The sprite \"{}\" is damaged", entry.key);
      }
    }
  }

  // Only now, because a sequence may borrow frames from any atlas.
  for (const Json& table : tables) {
    for (const Json& entry : table["sequences"]) {
      SpriteSequence sequence{.seconds = entry["seconds"].Float(), .loop = entry["loop"].Bool()};
      // An unknown name stays in the list as null, which keeps the number and order of frames.
      // Whoever plays a sequence has to expect that.
      for (const Json& frame : entry["frames"]) sequence.frames.push_back(FindSprite(frame.text));
      sequences_.emplace(entry.key, std::move(sequence));
    }
  }
}

const Sprite* AtlasLibrary::FindSprite(std::string_view name) const {
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : &found->second;
}

const SpriteSequence* AtlasLibrary::FindSequence(std::string_view name) const {
  const auto found = sequences_.find(name);
  return found == sequences_.end() ? nullptr : &found->second;
}

std::vector<const Sprite*> AtlasLibrary::SpritesStartingWith(std::string_view prefix) const {
  std::vector<const Sprite*> found;
  // Names with a common prefix are neighbours in the sorted map, so the walk can stop at the first
  // that differs. An empty prefix gives every sprite.
  for (auto it = sprites_.lower_bound(prefix);
       it != sprites_.end() && it->first.starts_with(prefix); ++it) {
    found.push_back(&it->second);
  }
  return found;
}

const AtlasLibrary& Atlases() {
  static const AtlasLibrary kLibrary(DataDirectory() / "atlases");
  return kLibrary;
}

const Sprite* SpriteNamed(std::string_view name) {
  const Sprite* sprite = Atlases().FindSprite(name);
  if (!sprite) Log::Warning("There is no sprite \"{}\"", name);
  return sprite;
}

}  // namespace tharn
