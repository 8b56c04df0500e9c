// Components that show a sprite or a plain rectangle.
#pragma once

#include <optional>

#include "base/gradient.h"
#include "engine/render/atlas.h"
#include "engine/render/drawable.h"

namespace tharn {

// How a sprite is brought to an image's `size`.
enum class Fit {
  Stretch,  // as a nine-slice if the sprite has a border
  Contain,  // keeps its shape, as large as fits
  Cover,    // keeps its shape, cropped to fill
  Tile,     // repeats from the top left corner
};

// Where the shown part of a partly filled image begins. Dials begin at twelve o'clock.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, Anticlockwise };

class Image : public Drawable {
 public:
  Image() = default;
  explicit Image(const Sprite* sprite, int order = 0);

  const Sprite* sprite = nullptr;  // null draws nothing

  // With a size the picture is centred on its object; without, it has its own size and pivot.
  std::optional<Vec2> size;
  Fit fit = Fit::Stretch;
  float detailScale = 1;  // of a nine-slice's border and of tiles

  bool flipX = false;
  bool flipY = false;

  float fill = 1;  // how much is shown, from 0 to 1
  FillFrom fillFrom = FillFrom::Left;

  std::optional<Gradient> gradient;  // multiplies the tint

  Rect LocalBounds() const override;
  void Draw(Painter& painter) const override;
};

// A rectangle of flat colour or a gradient, centred on its object: shades, rules, carets.
class ColorRect : public Drawable {
 public:
  ColorRect() = default;
  ColorRect(Vec2 size, Color color, int order = 0);

  Vec2 size{1, 1};
  std::optional<Gradient> gradient;  // multiplies the tint

  Rect LocalBounds() const override;
  void Draw(Painter& painter) const override;
};

}  // namespace tharn
