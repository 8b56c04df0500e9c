/*
 * Turns images and plain rectangles into patches for the Painter. Image::Draw chooses a method of
 * ImageDrawing by `fit`, which divides the area into pieces with their texels, and Piece tints,
 * shades and cuts each one before adding it. All of this happens in unflipped space and `place_`
 * flips the result, so a fill from the left grows from the right in an image with flipX.
 */
#include "engine/render/image.h"

#include "engine/render/painter.h"

namespace tharn {
namespace {

// Filtering reaches this far past a texel's centre. Staying inside by as much keeps a stretched
// or repeated piece from picking up its neighbours.
constexpr float kHalfTexel = 0.5f;
constexpr float kSmallestTilePixels = 4;

// Draws one image in pieces, each shaded, cut down to the filled part and flipped.
class ImageDrawing {
 public:
  ImageDrawing(const Image& image, const Rect& area, Painter& painter)
      : image_(image),
        sprite_(*image.sprite),
        painter_(painter),
        area_(area),
        flip_{image.flipX ? -1.f : 1.f, image.flipY ? -1.f : 1.f},
        place_(painter.ScreenFromLocal() * Affine::From({}, 0, flip_)) {}

  void Whole() { Piece(area_, sprite_.Texels()); }

  void Cropped() {
    const Vec2 room = area_.Size();
    // The smaller ratio keeps the cutout inside the sprite both ways. For 101 by 51 pixels on 4 by
    // 4 units it is min(25, 12.5), which shows the middle 50 by 50 texels.
    const float texelsPerUnit = std::min((sprite_.pixels.x - 2 * kHalfTexel) / room.x,
                                         (sprite_.pixels.y - 2 * kHalfTexel) / room.y);
    Piece(area_, Rect::Around(sprite_.Texels().Center(), room * texelsPerUnit));
  }

  void NineSliced() {
    // `unit` below is the local length of one border texel. Borders of 20 and 20 on an area 1 wide
    // limit it to 1/40; the sides then meet and Piece drops the empty middle.
    const auto [left, top, right, bottom] = sprite_.border;
    // A frame too wide for the image shrinks as a whole, so that its corners keep their shape.
    const float unit = std::min({image_.detailScale / sprite_.pixelsPerUnit,
                                 area_.Width() / std::max(left + right, kTiny),
                                 area_.Height() / std::max(top + bottom, kTiny)});
    // Neighbouring pieces share these stops, so once snapped they still meet without a gap or an
    // overlap.
    const Vec2 stops[] = {Snapped(area_.min), Snapped(area_.min + Vec2{left, bottom} * unit),
                          Snapped(area_.max - Vec2{right, top} * unit), Snapped(area_.max)};
    const auto [first, last] = sprite_.Texels();
    const std::pair<float, float> columns[] = {
        {first.x, first.x + left},
        {first.x + left + kHalfTexel, last.x - right - kHalfTexel},
        {last.x - right, last.x}};
    // Texel rows count downwards while local y goes up, so the lowest pieces take the last rows.
    const std::pair<float, float> rowsFromBottom[] = {
        {last.y - bottom, last.y},
        {first.y + top + kHalfTexel, last.y - bottom - kHalfTexel},
        {first.y, first.y + top}};
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        Piece({{stops[x].x, stops[y].y}, {stops[x + 1].x, stops[y + 1].y}},
              {{columns[x].first, rowsFromBottom[y].first},
               {columns[x].second, rowsFromBottom[y].second}});
      }
    }
  }

  void Tiled() {
    const Vec2 tile = sprite_.Size() * image_.detailScale;
    // Tiny tiles would need a huge number of pieces. At 72 pixels per unit a tile of 0.05 units is
    // 3.6 pixels, so one stretched picture stands in.
    if (std::min(tile.x * place_.xAxis.Length(), tile.y * place_.yAxis.Length()) <
        kSmallestTilePixels) {
      return Whole();
    }
    const Rect texels = sprite_.Texels().Grown(-kHalfTexel);
    // The visible area comes in the drawable's own space; a flip is its own inverse, so the same
    // one leads back to unflipped space.
    const Rect visible = Affine::From({}, 0, flip_).Bounds(painter_.VisibleArea());
    const Rect wanted{area_.Clamp(visible.min), area_.Clamp(visible.max)};
    const auto columnEdge = [&](int column) { return area_.min.x + column * tile.x; };
    const auto rowEdge = [&](int row) { return area_.max.y - row * tile.y; };
    // Rows count down from the top and columns from the left, starting at the first one in sight.
    // With tiles 2 wide and 30 to 34 visible from the left edge, columns 15 and 16 are drawn.
    for (int row = ToInt((area_.max.y - wanted.max.y) / tile.y); rowEdge(row) > wanted.min.y;
         ++row) {
      for (int column = ToInt((wanted.min.x - area_.min.x) / tile.x);
           columnEdge(column) < wanted.max.x; ++column) {
        const Rect shown{area_.Clamp({columnEdge(column), rowEdge(row + 1)}),
                         area_.Clamp({columnEdge(column + 1), rowEdge(row)})};
        // Tiles cut off by the right or bottom edge show the matching part of their texels: 0.5 of
        // a 2-unit tile takes the first quarter.
        const Vec2 share{shown.Width() / tile.x, shown.Height() / tile.y};
        Piece(shown, {texels.min, texels.min + texels.Size() * share});
      }
    }
  }

 private:
  // The painter snaps in flipped space, so the point is flipped on the way in and back on the way
  // out.
  Vec2 Snapped(Vec2 point) const { return painter_.Snapped(point * flip_) * flip_; }

  void Piece(const Rect& area, const Rect& texels) {
    if (area.Width() <= 0 || area.Height() <= 0) return;
    Patch patch(area, texels, image_.color);
    // Shaded over the whole area, so that a gradient runs on across nine-slice pieces and tiles.
    if (image_.gradient) patch.Shade(*image_.gradient, area_);
    if (image_.fill >= 1) return painter_.Add(sprite_.page, patch, place_);
    switch (image_.fillFrom) {
      case FillFrom::Left:
        return AddBar(patch, {1, 0});
      case FillFrom::Right:
        return AddBar(patch, {-1, 0});
      case FillFrom::Bottom:
        return AddBar(patch, {0, 1});
      case FillFrom::Top:
        return AddBar(patch, {0, -1});
      case FillFrom::Clockwise:
        return AddDial(patch, -1);
      case FillFrom::Anticlockwise:
        return AddDial(patch, 1);
    }
  }

  void AddBar(Patch patch, Vec2 growth) {
    // Keeps the side that the fill grows from. A quarter from the left of an area 4 wide and
    // centred on 0 cuts at 4 * (0.25 - 0.5) = -1, leaving -2 to -1.
    patch.Cut(area_.Center() + growth * area_.Size() * (image_.fill - 0.5f), -growth);
    painter_.Add(sprite_.page, patch, place_);
  }

  // A sector of more than half a turn is not convex, so each half of the dial is cut by itself.
  void AddDial(const Patch& patch, float sense) {
    const float degrees = 360 * image_.fill;
    for (const float start : {0.f, 180.f}) {
      if (degrees <= start) break;
      Patch half = patch;
      half.Cut(area_.Center(), {start == 0 ? -sense : sense, 0});
      // The half in which the fill ends gets a second cut. Clockwise at 0.75 is 270 degrees: the
      // right half stays whole, and the left half keeps its lower quarter.
      if (degrees < start + 180) half.Cut(area_.Center(), Vec2{sense, 0}.Rotated(sense * degrees));
      painter_.Add(sprite_.page, half, place_);
    }
  }

  const Image& image_;
  const Sprite& sprite_;
  Painter& painter_;
  const Rect area_;
  const Vec2 flip_;
  const Affine place_;
};

Rect UnflippedArea(const Image& image) {
  if (!image.size) return image.sprite ? image.sprite->Bounds() : Rect{};
  if (!image.sprite || image.fit != Fit::Contain) return Rect::Around({}, *image.size);
  const Vec2 pixels = image.sprite->pixels;
  // The smaller ratio fits both ways: 200 by 100 pixels in 4 by 4 units scale by 0.02 to 4 by 2.
  return Rect::Around({}, pixels * std::min(image.size->x / pixels.x, image.size->y / pixels.y));
}

}  // namespace

Image::Image(const Sprite* sprite, int order) : sprite(sprite) { this->order = order; }

Rect Image::LocalBounds() const {
  // Flips about the object's origin, so a sprite with its pivot off centre swings to the other
  // side.
  return Affine::From({}, 0, {flipX ? -1.f : 1.f, flipY ? -1.f : 1.f}).Bounds(UnflippedArea(*this));
}

void Image::Draw(Painter& painter) const {
  const Rect area = UnflippedArea(*this);
  // Written so that a fill of 0 / 0 shows nothing.
  if (!sprite || !(fill > 0 && color.a > 0 && area.Width() > 0 && area.Height() > 0)) return;
  ImageDrawing drawing(*this, area, painter);
  if (!size) return drawing.Whole();
  switch (fit) {
    case Fit::Stretch:
      return sprite->HasBorder() ? drawing.NineSliced() : drawing.Whole();
    case Fit::Contain:
      return drawing.Whole();
    case Fit::Cover:
      return drawing.Cropped();
    case Fit::Tile:
      return drawing.Tiled();
  }
}

ColorRect::ColorRect(Vec2 size, Color color, int order) : size(size) {
  this->color = color;
  this->order = order;
}

Rect ColorRect::LocalBounds() const { return Rect::Around({}, size); }

void ColorRect::Draw(Painter& painter) const {
  if (!(size.x > 0 && size.y > 0 && color.a > 0)) return;
  // A rule or a caret thinner than a pixel would come and go as it moves.
  const Affine& place = painter.ScreenFromLocal();
  // One pixel in local units is 1 over the axis length: at 72 pixels per unit a rule 0.01 thick is
  // drawn 1/72 thick. Painter::Paint has already turned away transforms whose axes have no length.
  const Vec2 shown{std::max(size.x, 1 / place.xAxis.Length()),
                   std::max(size.y, 1 / place.yAxis.Length())};
  const Rect area{painter.Snapped(-shown / 2), painter.Snapped(shown / 2)};
  Patch patch = Painter::Solid(area, color);
  if (gradient) patch.Shade(*gradient, area);
  painter.Add(nullptr, patch, place);
}

}  // namespace tharn
