/*
 * Draws overview pictures of atlases that have already been baked, reading them back from the
 * output folder. A Gallery finds sprites and sequence frames by name in the atlases opened so far;
 * an Album sets captioned cards in rows and saves a page when it is full. Names that start with
 * arena become one battle scene instead, and the figures atlas gets one card for each figure.
 */
#include "bake/contact_sheets.h"

#include <fmt/format.h>
#include <glib.h>

#include <algorithm>
#include <map>
#include <set>

#include "bake/atlas.h"
#include "bake/figures.h"
#include "bake/picture.h"

namespace tharn::bake {
namespace {

namespace fs = std::filesystem;

constexpr Pixel kPaper{0.2f, 0.2f, 0.23f, 1};
constexpr int kCaptionHeight = 18;

// The baked atlases, by name.
class Gallery {
 public:
  explicit Gallery(fs::path folder) : folder_(std::move(folder)) {}

  const Atlas& Open(const std::string& name) {
    if (!atlases_.contains(name)) {
      // Pointers to these sprites are kept in sprites_ and used by Find. They stay valid because a
      // std::map never moves its elements and an opened atlas is not changed again.
      const Atlas& atlas = atlases_[name] = Atlas::Read(folder_ / (name + ".json"));
      for (const auto& sprite : atlas.sprites) sprites_[sprite.name] = &sprite;
      for (const auto& sequence : atlas.sequences) frames_[sequence.name] = sequence.frames;
    }
    return atlases_.at(name);
  }

  // A sprite, or a sequence's frame at `share` of its length.
  const Atlas::Sprite& Find(const std::string& name, float share = 0) const {
    // A name that is no sequence is looked up as a sprite. The share must stay below 1: 0.3 of 8
    // frames picks frame 2, while 1 would index past the last.
    const auto frames = frames_.find(name);
    const auto sprite =
        sprites_.find(frames == frames_.end() ? name : frames->second[size_t(share * frames->second.size())]);
    if (sprite == sprites_.end()) throw std::runtime_error(fmt::format("{} has not been baked", name));
    return *sprite->second;
  }

 private:
  fs::path folder_;
  std::map<std::string, Atlas> atlases_;
  std::map<std::string, const Atlas::Sprite*> sprites_;
  std::map<std::string, std::vector<std::string>> frames_;
};

Image Shown(const Atlas::Sprite& sprite, float scale) {
  // Cut makes the premultiplied Image but knows nothing of the pivot, so that is copied.
  Image image = sprite.bitmap.Cut(0, 0, sprite.bitmap.width, sprite.bitmap.height);
  image.pivot = sprite.pivot;
  return image.Scaled({scale, scale});
}

// Captioned cards that flow over as many numbered pages as they need.
class Album {
 public:
  explicit Album(fs::path stem) : stem_(std::move(stem)) {}

  // The pictures stand side by side, each centred in a cell.
  void Add(const std::string& caption, const std::vector<Image>& pictures, Vec2 cell) {
    const Vec2 size{cell.x * pictures.size(), cell.y + kCaptionHeight};
    // Wrapping comes first because it moves the corner down, which the check for a full page
    // relies on. With cards of 528x124, three fill a row, the fourth starts at y = 124, and after
    // eight rows Finish starts over at the top.
    if (corner_.x + size.x > kPage.x) corner_ = {0, bottom_};
    if (corner_.y + size.y > kPage.y) Finish();
    if (page_.Empty()) page_ = Image(int(kPage.x), int(kPage.y), kPaper), page_.pivot = {0, 0};
    for (size_t i = 0; i < pictures.size(); ++i) {
      Image picture = pictures[i];
      picture.pivot = {float(picture.Width() / 2), float(picture.Height() / 2)};
      page_.Draw(picture, {.at = corner_ + Vec2{cell.x * (i + 0.5f), kCaptionHeight + cell.y / 2}});
    }
    page_.Draw(Caption(caption, size.x), {.at = corner_ + Vec2{size.x / 2, kCaptionHeight / 2}});
    corner_.x += size.x;
    bottom_ = std::max(bottom_, corner_.y + size.y);
  }

  void Finish() {
    // Nothing is written without an open page, so an album with no cards leaves no file.
    if (page_.Empty()) return;
    // The page is cut off below its lowest card, and numbering starts at 1.
    Bitmap(page_.Cropped(0, 0, page_.Width(), int(bottom_))).SavePng(fmt::format("{}-{}.png", stem_.string(), ++pages_));
    page_ = {};
    corner_ = {};
    bottom_ = 0;
  }

 private:
  static constexpr Vec2 kPage{1600, 1000};

  // Smaller type for a long name, so that the whole of it shows.
  static Image Caption(const std::string& text, float width) {
    constexpr float kSize = 11, kSmallest = 7, kWidthPerSize = 0.56f;
    // Counts characters, not bytes. A name of 25 letters on a card 132 wide gets a size of 124 /
    // (25 * 0.56), about 8.9.
    const float letters = g_utf8_strlen(text.c_str(), -1);
    const float size = std::clamp((width - 8) / (letters * kWidthPerSize), kSmallest, kSize);
    // Escapes the name, so that an ampersand or an angle bracket in it cannot break the markup.
    gchar* element = g_markup_printf_escaped(
        "<text x='%d' y='5' font-family='Noto Sans' font-size='%.1f' fill='#e8dcc0'>%s</text>", int(4 - width / 2),
        size, text.c_str());
    const std::string svg = element;
    g_free(element);
    return RenderShape(svg, {width, kCaptionHeight});
  }

  fs::path stem_;
  Image page_;
  Vec2 corner_;
  float bottom_ = 0;
  int pages_ = 0;
};

// Shrunk alike, if need be, until the largest fits a cell.
std::vector<Image> Fitted(const std::vector<const Atlas::Sprite*>& sprites, Vec2 cell) {
  float scale = 1;
  for (const auto* sprite : sprites) {
    // The 4 leaves two pixels free on each side. Starting from 1, the scale never enlarges:
    // 256x200 in a cell of 132x106 gives 0.5.
    scale = std::min({scale, (cell.x - 4) / sprite->bitmap.width, (cell.y - 4) / sprite->bitmap.height});
  }
  std::vector<Image> images;
  for (const auto* sprite : sprites) images.push_back(Shown(*sprite, scale));
  return images;
}

void ListAtlas(const Atlas& atlas, const Gallery& gallery, Album& album) {
  constexpr Vec2 kCell{132, 106};
  std::set<std::string> frames;
  for (const Atlas::Sequence& sequence : atlas.sequences) {
    // Remembered so that the second loop lists only sprites that belong to no sequence.
    frames.insert(sequence.frames.begin(), sequence.frames.end());
    std::vector<const Atlas::Sprite*> samples;
    for (const float share : {0.1f, 0.3f, 0.55f, 0.8f}) samples.push_back(&gallery.Find(sequence.name, share));
    album.Add(sequence.name, Fitted(samples, kCell), kCell);
  }
  for (const Atlas::Sprite& sprite : atlas.sprites) {
    if (!frames.contains(sprite.name)) album.Add(sprite.name, Fitted({&sprite}, kCell), kCell);
  }
}

// A row for each figure: on the move in every facing that it has, then each of its other animations.
void ListFigures(const Atlas& atlas, const Node& figures, const Gallery& gallery, Album& album) {
  constexpr Vec2 kCell{114, 124};
  for (const auto& [skin, figure] : figures.Members()) {
    const std::string prefix = fmt::format("figure/{}/", skin);
    std::vector<const Atlas::Sprite*> poses;
    for (const Atlas::Sequence& sequence : atlas.sequences) {
      if (!sequence.name.starts_with(prefix)) continue;
      const bool faces = std::ranges::any_of(kFacings, [&](auto facing) { return sequence.name.ends_with(facing); });
      // Keeps every facing of a move, but of the other animations only SE, and those that have no
      // facing at all.
      if (!faces || sequence.name.starts_with(prefix + "move") || sequence.name.ends_with("SE")) {
        poses.push_back(&gallery.Find(sequence.name, 0.6f));
      }
    }
    album.Add(skin, Fitted(poses, kCell * 1.25f), kCell);
  }
}

// The arena as the battle camera sees it at 1280x720, with the cast of content/art/extras/cast.json.
Image Peopled(const Atlas::Sprite& arena, const Node& figures, const Node& extras, const Gallery& gallery) {
  // Half the height, 360 pixels, shows 35.14 units, so a unit is about 10.2 pixels.
  constexpr float kPixelsPerUnit = 360 / 35.14f;
  Image view(1280, 720, kPaper);
  view.Draw(Shown(arena, kPixelsPerUnit / arena.ppu));
  for (const Node& extra : extras.Items()) {
    const std::string skin = extra["skin"].Text("");
    const std::string name = skin.empty() ? extra["show"].Text() : fmt::format("figure/{}/{}", skin, extra["show"].Text());
    const Atlas::Sprite& sprite = gallery.Find(name, extra["time"].Number(0.35f));
    Image image = Shown(sprite, figures[skin]["scale"].Number(1) * extra["scale"].Number(1) * kPixelsPerUnit / sprite.ppu);
    for (Pixel& pixel : image.Pixels()) pixel = pixel * extra["tint"].Colour({1, 1, 1, 1});
    // World y points up and image y down, hence the minus sign. Later entries are drawn over
    // earlier ones.
    view.Draw(image, {.at = extra["at"].Pair() * Vec2{kPixelsPerUnit, -kPixelsPerUnit},
                      .scale = {extra["mirror"].Flag() ? -1.0f : 1.0f, 1}});
  }
  return view;
}

}  // namespace

void WriteContactSheets(const Folders& folders, const std::vector<std::string>& atlases, const fs::path& into) {
  fs::create_directories(into);
  Gallery gallery(folders.output / "atlases");
  const Node figures = Node::Load(folders.Art() / "figures.json")["figures"];
  for (const std::string& name : atlases) {
    const Atlas& atlas = gallery.Open(name);
    if (name.starts_with("arena")) {
      // The cast is looked up by name, so its atlases have to be open first; the reference to the
      // arena's atlas stays valid meanwhile.
      gallery.Open("figures");
      gallery.Open("effects");
      const Node extras = Node::Load(folders.Art() / "extras/cast.json");
      Bitmap(Peopled(atlas.sprites.front(), figures, extras, gallery)).SavePng(into / (name + ".png"));
      continue;
    }
    Album album(into / name);
    name == "figures" ? ListFigures(atlas, figures, gallery, album) : ListAtlas(atlas, gallery, album);
    // Saves the last page, which Add leaves open.
    album.Finish();
  }
}

}  // namespace tharn::bake
