// Operations that recolour each pixel by itself.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "bake/noise.h"
#include "bake/picture.h"

namespace tharn::bake {
namespace {

// Calls `change` with the opaque colour of every visible pixel, and keeps the pixel's coverage.
template <class Change>
void Recolour(Image& image, const Change& change) {
  for (Pixel& pixel : image.Pixels()) {
    if (pixel.a > 0) pixel = change(pixel * (1 / pixel.a)).Clamped() * pixel.a;
  }
}

Pixel Grey(float level) { return {level, level, level, 1}; }

void Tint(Image& image, const Node& value, const Node&, Studio&) {
  const Pixel tint = value.Colour();
  for (Pixel& pixel : image.Pixels()) pixel = pixel * tint;
}

void Hue(Image& image, const Node& value, const Node&, Studio&) {
  // A turn about the grey axis of the colour cube.
  const float angle = value.Number() * kDegToRad;
  const float shared = (1 - std::cos(angle)) / 3;
  const float own = shared + std::cos(angle);
  const float ahead = shared - std::sin(angle) * std::numbers::inv_sqrt3_v<float>;
  const float behind = shared + std::sin(angle) * std::numbers::inv_sqrt3_v<float>;
  Recolour(image, [&](Pixel c) {
    return Pixel{own * c.r + ahead * c.g + behind * c.b, own * c.g + ahead * c.b + behind * c.r,
                 own * c.b + ahead * c.r + behind * c.g, 1};
  });
}

void Saturate(Image& image, const Node& value, const Node&, Studio&) {
  Recolour(image, [amount = value.Number()](Pixel c) { return Mix(Grey(c.Luma()), c, amount); });
}

void Brighten(Image& image, const Node& value, const Node&, Studio&) {
  Recolour(image, [gain = Grey(value.Number())](Pixel c) { return c * gain; });
}

void Contrast(Image& image, const Node& value, const Node& entry, Studio&) {
  const Pixel middle = Grey(entry["around"].Number(0.5f));
  Recolour(image, [&, amount = value.Number()](Pixel c) { return Mix(middle, c, amount); });
}

// Above 1 lifts the dark tones and leaves white alone.
void Gamma(Image& image, const Node& value, const Node&, Studio&) {
  const float power = 1 / value.Number();
  const auto curve = [&](float channel) { return std::pow(std::max(channel, 0.0f), power); };
  Recolour(image, [&](Pixel c) { return Pixel{curve(c.r), curve(c.g), curve(c.b), 1}; });
}

// Replaces brightness with the colours of a ramp.
void Gradient(Image& image, const Node& value, const Node& entry, Studio&) {
  const Ramp ramp(value);
  const float amount = entry["amount"].Number(1);
  Recolour(image, [&](Pixel c) { return Mix(c, ramp.At(c.Luma()), amount); });
}

// Replaces brightness times coverage with the colours of a ramp, coverage included: white shapes
// become flames.
void Heat(Image& image, const Node& value, const Node& entry, Studio&) {
  const Ramp ramp(value);
  const float gain = entry["gain"].Number(1);
  for (Pixel& pixel : image.Pixels()) pixel = ramp.At(pixel.Luma() * gain);
}

void Fade(Image& image, const Node& value, const Node&, Studio&) {
  const float opacity = value.Number();
  for (Pixel& pixel : image.Pixels()) pixel = pixel * opacity;
}

// Steepens the edge: coverage below the first number goes, and above the second becomes full.
void Harden(Image& image, const Node& value, const Node&, Studio&) {
  const Vec2 range = value.Pair();
  for (Pixel& pixel : image.Pixels()) {
    if (pixel.a > 0) pixel = (pixel * (Ease(range.x, range.y, pixel.a) / pixel.a)).Clamped();
  }
}

// The package's figures and props carry a shadow of half-transparent black, which this takes away.
void Unshadow(Image& image, const Node& value, const Node&, Studio&) {
  const float strongest = value.Number();
  for (Pixel& pixel : image.Pixels()) {
    const float shadow =
        (1 - Ease(0.004f, 0.03f, pixel.Luma())) * (1 - Ease(strongest, 1, pixel.a));
    pixel = pixel * (1 - shadow);
  }
}

constexpr Operation kOperations[] = {
    {"tint", Tint},         {"hue", Hue},       {"saturate", Saturate}, {"brighten", Brighten},
    {"contrast", Contrast}, {"gamma", Gamma},   {"fade", Fade},         {"gradient", Gradient},
    {"heat", Heat},         {"harden", Harden}, {"unshadow", Unshadow},
};

}  // namespace

std::span<const Operation> ColourOperations() { return kOperations; }

}  // namespace tharn::bake
