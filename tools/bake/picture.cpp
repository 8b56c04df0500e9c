/*
 * Paints a picture node by finding the source whose key it holds, setting the pivot and running
 * its operations in order. Paint gives the bare picture, PlacementOf reads where it goes, and
 * PaintPlaced joins the two for callers that have no canvas. Layers and recipes come back into
 * these functions, so pictures nest to any depth. Time is passed down through the nodes, and
 * "during" stretches a part of it to the full range from 0 to 1.
 */
#include "bake/picture.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tharn::bake {
namespace {

constexpr std::pair<std::string_view, Blend> kBlends[] = {
    {"over", Blend::Over},   {"under", Blend::Under},       {"add", Blend::Add},
    {"atop", Blend::Atop},   {"multiply", Blend::Multiply}, {"light", Blend::Light},
    {"erase", Blend::Erase}, {"mask", Blend::Mask},
};

Blend BlendNamed(const std::string& name) {
  for (const auto& [key, blend] : kBlends) {
    if (key == name) return blend;
  }
  throw std::runtime_error(fmt::format("there is no blend \"{}\"", name));
}

std::string KeysOf(const Node& object) {
  std::string keys;
  for (const auto& [key, value] : object.Members()) keys += (keys.empty() ? "" : ", ") + key;
  return keys;
}

// Sampling alone would skip pixels when a picture shrinks, and blur it when it grows.
Image PaintAtScale(const Node& picture, Placement& placement, Studio& studio) {
  Image image = Paint(picture, studio);
  const Vec2 size{std::abs(placement.scale.x), std::abs(placement.scale.y)};
  if (size.x == 0 || size.y == 0) return {};
  // The size goes into the pixels and just the sign stays for drawing: a scale of -2, 0.5 resizes
  // by 2, 0.5 and leaves -1, 1 to mirror. Zero has to be sorted out before this division.
  placement.scale = {placement.scale.x / size.x, placement.scale.y / size.y};
  if (size == Vec2{1, 1}) return image;
  return image.Scaled(size);
}

Image Layers(const Node& picture, Studio& studio) {
  // With a "size" the canvas is fixed and layers are clipped to it. Without one it starts at 0 by
  // 0 and grows with each layer.
  const bool fixed = bool(picture["size"]);
  const Vec2 size = picture["size"].Pair({0, 0});
  Image canvas(int(size.x), int(size.y));
  for (const Node& layer : picture["layers"].Items()) {
    Placement placement = PlacementOf(layer);
    const Image image = PaintAtScale(layer, placement, studio);
    fixed ? canvas.Draw(image, placement) : canvas.Stack(image, placement);
  }
  return canvas;
}

// Every other key of the picture is an argument; the recipe's "with" holds the defaults.
Image Use(const Node& picture, Studio& studio) {
  const Node recipe = studio.Recipe(picture["use"].Text()).CalledFrom(picture);
  // The later With hides the earlier one, so a "size" of 32 in the picture beats a default of 64.
  // The recipe's own placement is applied here, and the picture's by whoever paints the picture.
  return PaintPlaced(recipe.With(recipe["with"].Members()).With(picture.Members()), studio);
}

constexpr Source kCompositeSources[] = {{"use", Use}, {"layers", Layers}};

Image PaintSource(const Node& picture, Studio& studio) {
  // The first key found decides, so the order of the tables matters: a picture with "use" and
  // "fill" goes to the recipe, and "fill" is merely an argument.
  for (const auto table : {std::span<const Source>(kCompositeSources), FileSources(),
                           PatternSources(), CrowdSources()}) {
    for (const Source& source : table) {
      if (picture[source.key]) return source.paint(picture, studio);
    }
  }
  throw std::runtime_error(fmt::format("the picture {{{}}} has no source", KeysOf(picture)));
}

void ApplyOperation(Image& image, const Node& entry, Studio& studio) {
  const Node::Parameters members = entry.Members();
  for (const auto table : {ColourOperations(), ShapeOperations()}) {
    for (const Operation& operation : table) {
      // Only the first member names the operation; the others are its options.
      if (members.empty() || members.front().first != operation.key) continue;
      // An unknown operation throws even when the picture is empty, but a known one is not run on
      // it.
      if (!image.Empty()) operation.apply(image, entry[operation.key], entry, studio);
      return;
    }
  }
  throw std::runtime_error(fmt::format("there is no operation {{{}}}", KeysOf(entry)));
}

}  // namespace

Image Paint(const Node& picture, Studio& studio) {
  const Vec2 during = picture["during"].Pair({0, 1});
  if (picture.Time() < during.x || picture.Time() > during.y) return {};
  // With "during" from 0.2 to 0.6, time 0.3 becomes 0.25 for everything inside the picture.
  const Node timed = picture.AtTime((picture.Time() - during.x) / (during.y - during.x));
  Image image = PaintSource(timed, studio);
  // Set before the operations, so that they already see the chosen pivot.
  image.pivot = timed["pivot"].Pair(image.pivot);
  ApplyOperations(image, timed["ops"], studio);
  return image;
}

Placement PlacementOf(const Node& picture) {
  const Vec2 during = picture["during"].Pair({0, 1});
  // Not limited to the range from 0 to 1, because Paint returns an empty picture outside it.
  const Node timed = picture.AtTime((picture.Time() - during.x) / (during.y - during.x));
  return {.at = timed["at"].Pair({0, 0}),
          .scale = timed["scale"].Pair({1, 1}),
          .degrees = timed["turn"].Number(0),
          .opacity = timed["opacity"].Number(1),
          .blend = BlendNamed(timed["blend"].Text("over"))};
}

Image PaintPlaced(const Node& picture, Studio& studio) {
  Placement placement = PlacementOf(picture);
  Image image = PaintAtScale(picture, placement, studio);
  if (placement.degrees == 0 && placement.opacity == 1 && placement.scale.x > 0 &&
      placement.scale.y > 0) {
    // A mere shift needs no resampling: moving the pivot the other way puts the old pivot at `at`.
    image.pivot = image.pivot - placement.at;
    return image;
  }
  // The blend is meant for the canvas of the caller. On this empty one, Multiply or Mask would
  // leave nothing.
  placement.blend = Blend::Over;
  Image canvas;
  canvas.Stack(image, placement);
  return canvas;
}

void ApplyOperations(Image& image, const Node& operations, Studio& studio) {
  for (const Node& entry : operations.Items()) {
    // A list in the list lets a recipe take operations as an argument.
    entry.IsList() ? ApplyOperations(image, entry, studio) : ApplyOperation(image, entry, studio);
  }
}

}  // namespace tharn::bake
