/*
 * Builds a bar from three stacked pictures and wires them to a model and a view on the same
 * object. The fill lies one order above the trail, so the trail shows only where the fill has
 * shrunk away from it.
 */
#include "scenes/templates/bars.h"

#include "engine/render/image.h"

namespace tharn {
namespace {

constexpr float kRim = 0.17f;
constexpr float kDetail = 2.6f;  // the kit's art is drawn for the smaller units of a canvas
constexpr Color kTrail = Color::Hex(0xFFF1D0);

Image& AddLayer(Object& parent, std::string name, std::string_view sprite, Vec2 size, int order) {
  Image& image = parent.AddChild(std::move(name)).Add<Image>(SpriteNamed(sprite), order);
  image.size = size;
  image.detailScale = kDetail;
  return image;
}

}  // namespace

Lifewell& BuildBar(Object& parent, Vec2 size, int order, HealthBar::Look look) {
  Object& bar = parent.AddChild("Bar");
  auto& model = bar.Add<Lifewell>();
  model.AnimationDuration = 0.12f;
  model.canvas = bar.AddChild("Canvas");

  // The rim is taken off both sides: 3 by 0.6 leaves 2.66 by 0.26 for the fill and trail.
  const Vec2 inside = size - Vec2{kRim, kRim} * 2;
  AddLayer(*model.canvas, "Frame", "kit/bar", size, order);
  Image& trail = AddLayer(*model.canvas, "Trail", "kit/bar_fill", inside, order);
  trail.color = kTrail;
  Image& fill = AddLayer(*model.canvas, "Fill", "kit/bar_fill", inside, order + 1);

  auto& view = bar.Add<HealthBar>();
  view.barIcon = fill;
  view.trail = trail;
  view.SetLook(look);
  return model;
}

}  // namespace tharn
