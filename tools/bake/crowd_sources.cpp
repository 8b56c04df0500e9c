// Pictures made of many small ones: particles, lightning, floors and scenery.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "bake/noise.h"
#include "bake/picture.h"

namespace tharn::bake {
namespace {

// Successive random draws for one member of a crowd.
class Dice {
 public:
  Dice(int seed, int member) : seed_(seed), member_(member) {}

  float Roll() { return Chance(seed_, member_, rolls_++); }
  float Between(Vec2 range) { return range.x + (range.y - range.x) * Roll(); }
  // Spread evenly over the area of a ring and not over its radii.
  float Radius(Vec2 ring) { return std::sqrt(Between({ring.x * ring.x, ring.y * ring.y})); }
  template <class List>
  const auto& Pick(const List& list) {
    return list[size_t(Roll() * list.size())];
  }

 private:
  int seed_;
  int member_;
  int rolls_ = 0;
};

// y points down.
Vec2 Heading(float degrees) { return Vec2::FromAngle(-degrees); }

// The angle of one of `count` members: evenly spaced over "arc", and off its place by up to
// "jitter" places.
float AngleOf(const Node& crowd, int index, int count, Dice& dice) {
  const Vec2 arc = crowd["arc"].Pair({0, 360});
  const float place = index + 0.5f + (dice.Roll() - 0.5f) * crowd["jitter"].Number(1);
  return arc.x + (arc.y - arc.x) * place / count;
}

// Each particle is painted at its own age, so keyframes in "particles" run over a particle's life.
Image Particles(const Node& picture, Studio& studio) {
  const Vec2 size = picture["size"].Pair();
  Image canvas(int(size.x), int(size.y));
  const int count = picture["count"].Whole();
  const Vec2 squash = picture["squash"].Pair({1, 1});
  for (int index = 0; index < count; ++index) {
    Dice dice(picture["seed"].Whole(0), index);
    const bool cycle = picture["cycle"].Flag();
    float since = picture.Time() - dice.Between(picture["born"].Pair({0, cycle ? 1.0f : 0.0f}));
    if (cycle) since -= std::floor(since);
    const float age = since / dice.Between(picture["life"].Pair({1, 1}));
    if (age < 0 || age > 1) continue;

    const float degrees = AngleOf(picture, index, count, dice);
    const float slowed = 1 - std::pow(1 - age, picture["drag"].Number(2));
    const float distance = dice.Radius(picture["ring"].Pair({0, 0})) +
                           dice.Between(picture["travel"].Pair({0, 0})) * slowed;
    const Vec2 heading = Heading(degrees + picture["orbit"].Number(0) * age);
    const Vec2 outward{heading.x * squash.x, heading.y * squash.y};
    const Vec2 blown = picture["wind"].Pair({0, 0}) * (age * dice.Between({0.6f, 1}));

    const Node particle =
        picture.With({{"particle", Node::Of(float(index))}})["particles"].AtTime(age);
    Placement placement = PlacementOf(particle);
    placement.at =
        placement.at + outward * distance + blown + Vec2{0, picture["fall"].Number(0) * age * age};
    placement.scale = placement.scale * dice.Between(picture["sizes"].Pair({1, 1}));
    placement.degrees += dice.Between(picture["tilt"].Pair({0, 0}));
    if (picture["aim"].Flag()) placement.degrees -= outward.Angle();
    canvas.Draw(Paint(particle, studio), placement);
  }
  return canvas;
}

// A white streak of lightning between "from" and "to", with forks.
class Lightning {
 public:
  explicit Lightning(const Node& picture)
      : dice_(picture["seed"].Whole(0), 0), jag_(picture["jag"].Number(0.22f)) {}

  void Strike(Vec2 from, Vec2 to, float width, int forks) {
    std::vector<Vec2> points{from};
    Bend(from, to, points);
    svg_ += fmt::format(
        "<polyline fill='none' stroke='#fff' stroke-linecap='round' stroke-linejoin='round' "
        "stroke-width='{}' points='",
        width);
    for (const Vec2 point : points) svg_ += fmt::format("{},{} ", point.x, point.y);
    svg_ += "'/>";
    const Vec2 span = to - from;
    for (int fork = 0; fork < forks; ++fork) {
      const Vec2 root = points[size_t(dice_.Between({0.1f, 0.7f}) * points.size())];
      const Vec2 aside =
          Vec2{-span.y, span.x} * (dice_.Between({0.08f, 0.2f}) * (fork % 2 == 0 ? 1 : -1));
      Strike(root, root + span * dice_.Between({0.12f, 0.28f}) + aside, width * 0.45f, 0);
    }
  }

  const std::string& Svg() const { return svg_; }

 private:
  void Bend(Vec2 from, Vec2 to, std::vector<Vec2>& points) {
    constexpr float kShortestLeg = 14;
    const Vec2 span = to - from;
    if (span.Length() < kShortestLeg) return points.push_back(to);
    const Vec2 knee = from + span * dice_.Between({0.35f, 0.65f}) +
                      Vec2{-span.y, span.x} * dice_.Between({-jag_, jag_});
    // Long legs bend less than short ones, which keeps the streak on its line.
    const Vec2 middle = from + span * 0.5f;
    const Vec2 bent = middle + (knee - middle) * std::min(1.6f, 60 / span.Length());
    Bend(from, bent, points);
    Bend(bent, to, points);
  }

  Dice dice_;
  float jag_;
  std::string svg_;
};

Image Bolt(const Node& picture, Studio&) {
  Lightning lightning(picture);
  lightning.Strike(picture["from"].Pair(), picture["to"].Pair(), picture["bolt"].Number(),
                   picture["forks"].Whole(0));
  return RenderShape(lightning.Svg(), picture["size"].Pair());
}

// The picture `key` of a crowd, painted once for each of its "picks", which it sees as "$pick".
std::vector<Image> Variants(const Node& crowd, std::string_view key, Studio& studio) {
  std::vector<Image> variants;
  for (const Node& pick : crowd["picks"].Items())
    variants.push_back(PaintPlaced(crowd.With({{"pick", pick}})[key], studio));
  if (variants.empty()) variants.push_back(PaintPlaced(crowd[key], studio));
  return variants;
}

// Diamond tiles, each of the size "step", laid edge to edge.
Image Floor(const Node& picture, Studio& studio) {
  const std::vector<Image> tiles = Variants(picture, "floor", studio);
  const Vec2 size = picture["size"].Pair();
  const Vec2 step = picture["step"].Pair({64, 32});
  Image canvas(int(size.x), int(size.y));
  const int rows = int(size.y / step.y) + 2;
  const int columns = int(size.x / step.x / 2) + 2;
  for (int row = -rows; row <= rows; ++row) {
    for (int column = -columns; column <= columns; ++column) {
      const Vec2 at{(column + (row % 2 == 0 ? 0 : 0.5f)) * step.x, row * step.y / 2};
      canvas.Draw(Dice(row, column).Pick(tiles), {.at = at});
    }
  }
  return canvas;
}

// Groups of props on bands around the ellipse "radius", drawn from the back to the front.
Image Scatter(const Node& picture, Studio& studio) {
  struct Prop {
    const Image* image;
    Placement placement;
  };
  const Vec2 radius = picture["radius"].Pair();
  const std::vector<Node> groups = picture["scatter"].Items();
  std::vector<std::vector<Image>> variants;
  std::vector<Prop> props;
  for (const Node& group : groups) {
    const std::vector<Image>& images = variants.emplace_back(Variants(group, "prop", studio));
    const int count = group["count"].Whole();
    for (int index = 0; index < count; ++index) {
      Dice dice(group["seed"].Whole(int(variants.size())), index);
      const Vec2 heading =
          Heading(AngleOf(group, index, count, dice)) * dice.Radius(group["band"].Pair());
      const float scale = dice.Between(group["sizes"].Pair({1, 1}));
      const Vec2 at{std::round(heading.x * radius.x), std::round(heading.y * radius.y)};
      props.push_back({&dice.Pick(images), {.at = at, .scale = {scale, scale}}});
    }
  }
  std::ranges::sort(props, {}, [](const Prop& prop) { return prop.placement.at.y; });
  const Vec2 size = picture["size"].Pair();
  Image canvas(int(size.x), int(size.y));
  for (const Prop& prop : props) canvas.Draw(*prop.image, prop.placement);
  return canvas;
}

// Named layers in an order that depends on "direction": a shield is before the body or behind it.
Image Parts(const Node& picture, Studio& studio) {
  Image canvas;
  for (const Node& name : picture["orders"].Item(picture["direction"].Whole()).Items()) {
    if (const Node part = picture["parts"][name.Text()]) canvas.Stack(PaintPlaced(part, studio));
  }
  return canvas;
}

constexpr Source kSources[] = {
    {"particles", Particles}, {"bolt", Bolt},   {"floor", Floor},
    {"scatter", Scatter},     {"parts", Parts},
};

}  // namespace

std::span<const Source> CrowdSources() { return kSources; }

}  // namespace tharn::bake
