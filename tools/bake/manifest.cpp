/*
 * Turns a manifest into an atlas in two passes. The first runs on one thread and gathers a
 * Commission: sprites become one piece each, sequences one piece per frame, and figures add theirs
 * through AddFigure. The second paints the pieces in parallel and puts each result at the index of
 * its piece, so the order of the atlas does not depend on which thread finishes first. Errors in
 * both passes get the name of the entry put in front.
 */
#include "bake/manifest.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bake/figures.h"
#include "bake/parallel.h"
#include "bake/picture.h"

namespace tharn::bake {
namespace {

// What a sprite does not say, its recipe may, and then the manifest.
Node Setting(Node picture, std::string_view key, const Studio& studio) {
  while (!picture[key] && picture["use"]) picture = studio.Recipe(picture["use"].Text());
  // The nearest answer wins: the picture, the recipe it uses, the recipe that one uses, and at
  // last the manifest. If none has the key, the node is false, so the caller's fallback applies or
  // its read throws.
  return picture[key] ? picture[key] : studio.Manifest()[key];
}

Commission::Piece PieceOf(std::string name, const Node& picture, const Studio& studio) {
  return {.name = std::move(name),
          .picture = picture,
          .group = Setting(picture, "group", studio).Text(""),
          .ppu = Setting(picture, "ppu", studio).Number(),
          .detail = std::clamp(Setting(picture, "detail", studio).Number(1), 0.1f, 1.0f),
          .trim = Setting(picture, "trim", studio).Flag()};
}

void AddSequence(Commission& commission, const std::string& name, const Node& picture, const Studio& studio) {
  Atlas::Sequence sequence{.name = name,
                           .frames = {},
                           .seconds = Setting(picture, "seconds", studio).Number(),
                           .loop = Setting(picture, "loop", studio).Flag()};
  const int count = Setting(picture, "frames", studio).Whole();
  // With four frames a loop is painted at 0, 0.25, 0.5 and 0.75, leaving out 1, where it starts
  // again. A one-shot is painted at 0.125, 0.375, 0.625 and 0.875.
  for (int frame = 0; frame < count; ++frame) {
    // A frame of a one-shot shows the middle of its time, so that neither end is spent on an empty picture.
    const float time = (frame + (sequence.loop ? 0 : 0.5f)) / count;
    sequence.frames.push_back(fmt::format("{}/{}", name, frame));
    commission.pieces.push_back(PieceOf(sequence.frames.back(), picture.AtTime(time), studio));
  }
  commission.sequences.push_back(std::move(sequence));
}

Atlas::Sprite PaintPiece(const Commission::Piece& piece, Studio& studio) {
  Image image = PaintPlaced(piece.picture, studio);
  // An empty picture takes this way too, so that the padding below gives it some pixels: 0 by 0
  // becomes 2 by 2.
  const bool trim = piece.trim || image.Empty();
  if (trim) image = image.Trimmed();
  // Painted finely and kept coarser, which smooths it: the size in the world stays as it was.
  float kept = 1;
  if (piece.detail < 1 && !image.Empty()) {
    const int width = image.Width();
    image = image.Scaled({piece.detail, piece.detail});
    // Measured from whole pixels, since the scaled width may not be exactly the share asked for:
    // 33 pixels kept as 17 give 0.515, not 0.5. Dividing ppu and border by the same ratio keeps
    // them in step, and it must be taken before the padding widens the picture.
    kept = float(image.Width()) / width;
  }
  if (trim) image = image.Padded(1);
  std::vector<int> border;
  for (const Node& side : piece.picture["border"].Items()) border.push_back(int(std::lround(side.Whole() * kept)));
  return {piece.name, piece.group, Bitmap(image), image.pivot, piece.ppu * kept, std::move(border)};
}

template <class Work>
void Naming(const std::string& name, const Work& work) {
  try {
    work();
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", name, error.what()));
  }
}

}  // namespace

Atlas PaintManifest(Studio& studio) {
  Commission commission;
  for (const auto& [name, picture] : studio.Manifest()["sprites"].Members()) {
    Naming(name, [&] { commission.pieces.push_back(PieceOf(name, picture, studio)); });
  }
  for (const auto& [name, picture] : studio.Manifest()["sequences"].Members()) {
    Naming(name, [&] { AddSequence(commission, name, picture, studio); });
  }
  for (const auto& [skin, figure] : studio.Manifest()["figures"].Members()) {
    Naming(skin, [&] { AddFigure(commission, skin, figure, studio); });
  }

  // The sprites get their full number at once, so each worker assigns its own element and the
  // vector never moves under the others.
  Atlas atlas{std::vector<Atlas::Sprite>(commission.pieces.size()), std::move(commission.sequences),
              studio.Manifest()["mipmaps"].Flag(true)};
  ParallelFor(commission.pieces.size(), [&](size_t index) {
    const Commission::Piece& piece = commission.pieces[index];
    Naming(piece.name, [&] { atlas.sprites[index] = PaintPiece(piece, studio); });
  });
  return atlas;
}

}  // namespace tharn::bake
