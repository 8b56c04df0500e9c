// Operations that move pixels, or change a picture's size or edge.
#include <cmath>

#include "bake/filters.h"
#include "bake/noise.h"
#include "bake/picture.h"

namespace tharn::bake {
namespace {

// An operation that spreads a picture makes room first, unless its entry says "grow": false.
void MakeRoom(Image& image, const Node& entry, float reach) {
  if (entry["grow"].Flag(true)) image = image.Padded(int(std::ceil(reach)) + 1);
}

void Resize(Image& image, const Node& value, const Node&, Studio&) {
  image = image.Resized(int(value.Pair().x), int(value.Pair().y));
}

void Zoom(Image& image, const Node& value, const Node&, Studio&) {
  image = image.Scaled(value.Pair());
}

// Keeps a box of this size around the pivot, or around "centre", which becomes the pivot.
void Window(Image& image, const Node& value, const Node& entry, Studio&) {
  const Vec2 size = value.Pair();
  const Vec2 corner = image.pivot + entry["centre"].Pair({0, 0}) - size * 0.5f;
  image = image.Cropped(int(std::lround(corner.x)), int(std::lround(corner.y)), int(size.x),
                        int(size.y));
  image.pivot = size * 0.5f;
}

// Trims the picture and centres it in a box, as large as fits.
void Fit(Image& image, const Node& value, const Node&, Studio&) {
  const Vec2 size = value.Pair();
  image = image.Trimmed();
  const float scale = std::min(size.x / image.Width(), size.y / image.Height());
  image = image.Scaled({scale, scale});
  image = image.Cropped((image.Width() - int(size.x)) / 2, (image.Height() - int(size.y)) / 2,
                        int(size.x), int(size.y));
  image.pivot = size * 0.5f;
}

// Keeps only what another picture covers.
void Stencil(Image& image, const Node& value, const Node&, Studio& studio) {
  image.Draw(PaintPlaced(value, studio), {.blend = Blend::Mask});
}

void Blur(Image& image, const Node& value, const Node& entry, Studio&) {
  MakeRoom(image, entry, 2 * value.Number());
  image = Blurred(image, value.Number());
}

void Sharpen(Image& image, const Node& value, const Node& entry, Studio&) {
  image = Sharpened(image, value.Number(), entry["radius"].Number(1));
}

void Outline(Image& image, const Node& value, const Node& entry, Studio&) {
  const float width = entry["width"].Number(1);
  MakeRoom(image, entry, width);
  image.Draw(Silhouette(image, value.Colour(), width), {.blend = Blend::Under});
}

// A soft copy of the shape behind the picture; with an "offset" it is a drop shadow.
void Glow(Image& image, const Node& value, const Node& entry, Studio&) {
  const float radius = entry["radius"].Number();
  const Vec2 offset = entry["offset"].Pair({0, 0});
  MakeRoom(image, entry, 2 * radius + std::max(std::abs(offset.x), std::abs(offset.y)));
  Image halo = Blurred(Silhouette(image, {1, 1, 1, 1}), radius);
  const Pixel colour = value.Colour();
  const float strength = entry["strength"].Number(1);
  for (Pixel& pixel : halo.Pixels()) pixel = colour * std::clamp(pixel.a * strength, 0.0f, 1.0f);
  image.Draw(halo, {.at = offset, .blend = Blend::Under});
}

// Lights the inside of the edges that face "toward".
void Rim(Image& image, const Node& value, const Node& entry, Studio&) {
  const Vec2 toward = entry["toward"].Pair();
  const Pixel light = value.Colour();
  const Image shape = image;
  image.Each([&](Pixel& pixel, Vec2 point) {
    const Pixel lit = light * (1 - shape.Sample(point + toward).a);
    pixel = lit * pixel.a + pixel * (1 - lit.a);
  });
}

// Shades the picture as if its brightness were height, lit from the top left.
void Emboss(Image& image, const Node& value, const Node& entry, Studio&) {
  const float depth = value.Number();
  const Image height = Blurred(image, entry["radius"].Number(0));
  image.Each([&, step = Vec2{0.6f, 1}](Pixel& pixel, Vec2 point) {
    const float shade =
        1 + depth * (height.Sample(point + step).Luma() - height.Sample(point - step).Luma());
    pixel = (pixel * Pixel{shade, shade, shade, 1}).Clamped();
  });
}

// Two independent layers of clouds over a picture, for Warp and Erode. Clouds are slow to compute
// and smooth, so they are computed on a coarse grid.
class Turbulence {
 public:
  Turbulence(const Node& entry, const Image& over) {
    const Vec2 grain = entry["grain"].Pair();
    const Vec2 drift = entry["drift"].Pair({0, 0});
    const int seed = entry["seed"].Whole(0);
    const int octaves = entry["octaves"].Whole(3);
    const float step = std::max(1.5f, std::min(grain.x, grain.y) / (1 << octaves));
    shrink_ = 1 / step;
    grid_ = Image(int(over.Width() * shrink_) + 4, int(over.Height() * shrink_) + 4);
    grid_.pivot = over.pivot * shrink_ + Vec2{2, 2};
    grid_.Each([&](Pixel& pixel, Vec2 point) {
      const Vec2 place = (point * step - drift) * Vec2{1 / grain.x, 1 / grain.y};
      pixel = {Clouds(place, seed, octaves), Clouds(place, seed + 31, octaves)};
    });
  }

  Vec2 At(Vec2 point) const {
    const Pixel clouds = grid_.Sample(point * shrink_);
    return {clouds.r, clouds.g};
  }

 private:
  Image grid_;
  float shrink_;
};

// Pushes pixels about by up to the given distance.
void Warp(Image& image, const Node& value, const Node& entry, Studio&) {
  const Vec2 reach = value.Pair() * 2;
  if (reach == Vec2{}) return;
  const Turbulence turbulence(entry, image);
  const Image flat = image;
  image.Each([&](Pixel& pixel, Vec2 point) {
    pixel = flat.Sample(point + (turbulence.At(point) - Vec2{0.5f, 0.5f}) * reach);
  });
}

// Eats into the picture in patches, faint parts first: 0 leaves all and 1 nothing.
void Erode(Image& image, const Node& value, const Node& entry, Studio&) {
  const float amount = value.Number();
  const Turbulence turbulence(entry, image);
  image.Each([&](Pixel& pixel, Vec2 point) {
    if (pixel.a <= 0) return;
    const float bite =
        amount * (amount + (1 - amount) * 3 * Ease(0.25f, 0.85f, turbulence.At(point).x));
    pixel = pixel * (std::max(pixel.a - bite, 0.0f) / pixel.a);
  });
}

// Winds the picture about its pivot by this many degrees for every hundred pixels outward.
void Twirl(Image& image, const Node& value, const Node&, Studio&) {
  const float rate = value.Number() * kDegToRad / 100;
  const Image flat = image;
  image.Each([&](Pixel& pixel, Vec2 point) {
    const float angle = rate * point.Length();
    const float sin = std::sin(angle), cos = std::cos(angle);
    pixel = flat.Sample({point.x * cos - point.y * sin, point.x * sin + point.y * cos});
  });
}

constexpr Operation kOperations[] = {
    {"resize", Resize}, {"zoom", Zoom},       {"window", Window},   {"fit", Fit},
    {"blur", Blur},     {"sharpen", Sharpen}, {"outline", Outline}, {"glow", Glow},
    {"rim", Rim},       {"emboss", Emboss},   {"warp", Warp},       {"erode", Erode},
    {"twirl", Twirl},   {"stencil", Stencil},
};

}  // namespace

std::span<const Operation> ShapeOperations() { return kOperations; }

}  // namespace tharn::bake
