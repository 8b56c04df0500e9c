/*
 * Builds a frame in three steps: Gather walks the object tree and notes each visible drawable with
 * what its groups hand down, a sort puts them from back to front, and a Painter fills the list.
 * The items hold bare pointers, so the world must keep its drawables until painting is done.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/render/painter.h"
#include "engine/scene/world.h"

namespace tharn {

const DrawList& FrameBuilder::Build(World& world) {
  // Camera::Main searches the current world, so this has to come first.
  const World::Scope scope(world);
  const Screen& screen = world.Use<Screen>();
  const Camera* camera = Camera::Main();
  if (!camera) {
    list_.Reset(screen.width, screen.height, kBlack);
    return list_;
  }

  screen_ = {{}, screen.Size()};
  screenFromWorld_ = camera->ScreenFromWorld();
  items_.clear();
  for (const Object* object : world.TopLevelObjects()) {
    Gather(*object, {.layer = 0,
                     .height = std::numeric_limits<float>::infinity(),
                     .opacity = 1,
                     .clip = screen_});
  }
  // Height is negated to put higher things behind: y 3 sorts as -3, before y 1 as -1. The infinite
  // default comes before both. No two places in the tree are equal, so the sort need not be
  // stable.
  std::ranges::sort(items_, {}, [](const Item& item) {
    return std::tuple(item.layer, item.order, -item.height, item.placeInTree);
  });

  const auto paint = [&] {
    list_.Reset(screen.width, screen.height, camera->background);
    Painter painter(list_, glyphs_, screenFromWorld_);
    for (const Item& item : items_) painter.Paint(*item.drawable, item.clip, item.opacity);
  };
  paint();
  // The list points at places on the sheet, so clearing it means painting the whole frame again.
  if (glyphs_.IsFull()) {
    // Most of what is on it was for other sizes or screens.
    glyphs_.Clear();
    paint();
  }
  return list_;
}

// `inherited` is a copy, so what a group changes reaches its branch and not its siblings.
void FrameBuilder::Gather(const Object& object, Inherited inherited) {
  if (!object.IsActive()) return;
  for (const auto& component : object.Components()) {
    const auto* group = dynamic_cast<const DrawGroup*>(component.get());
    if (group && group->IsEnabled()) Apply(*group, inherited);
  }
  if (inherited.opacity <= 0) return;

  for (const auto& component : object.Components()) {
    const auto* drawable = dynamic_cast<const Drawable*>(component.get());
    if (!drawable || !drawable->IsEnabled() || drawable->opacity <= 0) continue;
    items_.push_back({inherited.layer, drawable->order, inherited.height,
                      static_cast<std::uint32_t>(items_.size()), drawable, inherited.opacity,
                      inherited.clip});
  }
  for (const Object* child : object.Children()) Gather(*child, inherited);
}

void FrameBuilder::Apply(const DrawGroup& group, Inherited& inherited) const {
  const Affine& transform = group.Self().Transform();
  inherited.layer = group.layer.value_or(inherited.layer);
  inherited.opacity *= group.opacity;
  // NaN would break the ordering that the sort depends on.
  if (group.sortByY && !std::isnan(transform.origin.y)) inherited.height = transform.origin.y;
  if (group.escapesClip) inherited.clip = screen_;
  if (group.clip) {
    // Clamping both corners intersects the two; if they lie apart, the result has no width or no
    // height.
    const Rect own = (screenFromWorld_ * transform).Bounds(*group.clip);
    inherited.clip = {inherited.clip.Clamp(own.min), inherited.clip.Clamp(own.max)};
  }
}

}  // namespace tharn
