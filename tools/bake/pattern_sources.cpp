// Pictures that are computed pixel by pixel: fills, gradients and textures.
#include <cmath>

#include "bake/noise.h"
#include "bake/picture.h"

namespace tharn::bake {
namespace {

Image Canvas(const Node& picture, Pixel fill = {}) {
  const Vec2 size = picture["size"].Pair();
  return Image(int(size.x), int(size.y), fill);
}

// Colours every pixel from the ramp by `share(point)`.
template <class Share>
Image Shaded(const Node& picture, std::string_view rampKey, const Share& share) {
  const Ramp ramp(picture[rampKey]);
  Image image = Canvas(picture);
  image.Each([&](Pixel& pixel, Vec2 point) { pixel = ramp.At(share(point)); });
  return image;
}

Image Fill(const Node& picture, Studio&) { return Canvas(picture, picture["fill"].Colour()); }

// From top to bottom, or between the points "from" and "to".
Image Linear(const Node& picture, Studio&) {
  const float halfHeight = picture["size"].Pair().y / 2;
  const Vec2 from = picture["from"].Pair({0, -halfHeight});
  const Vec2 span = picture["to"].Pair({0, halfHeight}) - from;
  return Shaded(picture, "linear",
                [&](Vec2 point) { return Dot(point - from, span) / span.SquaredLength(); });
}

// From the centre to the ellipse that touches the sides, or to "radius".
Image Radial(const Node& picture, Studio&) {
  const Vec2 radius = picture["radius"].Pair(picture["size"].Pair() * 0.5f);
  const Vec2 shrink{1 / radius.x, 1 / radius.y};
  return Shaded(picture, "radial", [&](Vec2 point) { return (point * shrink).Length(); });
}

// Once around the centre, counter-clockwise from the angle "start".
Image Conic(const Node& picture, Studio&) {
  const float start = picture["start"].Number(0);
  return Shaded(picture, "conic", [&](Vec2 point) {
    const float turns = (-point.Angle() - start) / 360;
    return turns - std::floor(turns);
  });
}

Image CloudTexture(const Node& picture, Studio&) {
  const Vec2 grain = picture["grain"].Pair();
  const Vec2 drift = picture["drift"].Pair({0, 0});
  const int seed = picture["seed"].Whole(0);
  const int octaves = picture["octaves"].Whole(4);
  return Shaded(picture, "clouds", [&](Vec2 point) {
    return Clouds({(point.x - drift.x) / grain.x, (point.y - drift.y) / grain.y}, seed, octaves);
  });
}

// The ramp runs from the cracks to the middle of the plates, whose brightness differs by up to
// "vary".
Image PlateTexture(const Node& picture, Studio&) {
  const Ramp ramp(picture["plates"]);
  const Vec2 grain = picture["grain"].Pair();
  const float vary = picture["vary"].Number(0);
  const int seed = picture["seed"].Whole(0);
  Image image = Canvas(picture);
  image.Each([&](Pixel& pixel, Vec2 point) {
    const Plate plate = Plates({point.x / grain.x, point.y / grain.y}, seed);
    const float shade = 1 - vary * plate.shade;
    pixel = ramp.At(plate.edgeDistance) * Pixel{shade, shade, shade, 1};
  });
  return image;
}

constexpr Source kSources[] = {
    {"fill", Fill},   {"linear", Linear},       {"radial", Radial},
    {"conic", Conic}, {"clouds", CloudTexture}, {"plates", PlateTexture},
};

}  // namespace

std::span<const Source> PatternSources() { return kSources; }

}  // namespace tharn::bake
