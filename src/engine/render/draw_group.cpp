/*
 * Looks up what the groups above a single object say by walking from it to the root, nearest
 * first.
 */
#include "engine/render/draw_group.h"

namespace tharn {
namespace {

// Visits the enabled groups from the object upwards for as long as `visit` returns true.
void VisitGroups(const Object& object, auto visit) {
  for (const Object* at = &object; at; at = at->Parent().Get()) {
    const auto& components = at->Components();
    // Backwards, because FrameBuilder applies an object's groups forwards and the last one wins
    // there.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
      const auto* group = dynamic_cast<const DrawGroup*>(it->get());
      if (group && group->IsEnabled() && !visit(*group)) return;
    }
  }
}

}  // namespace

int DrawLayerOf(const Object& object) {
  std::optional<int> layer;
  // The test is for presence, so a layer of 0 ends the walk too.
  VisitGroups(object, [&](const DrawGroup& group) { return !(layer = group.layer); });
  return layer.value_or(0);
}

bool IsClipped(const Object& object, Vec2 point) {
  bool clipped = false;
  VisitGroups(object, [&](const DrawGroup& group) {
    // Tested before escapesClip ends the walk, so a group's own clip still cuts.
    clipped = group.clip && !group.Self().Transform().Bounds(*group.clip).Contains(point);
    return !clipped && !group.escapesClip;
  });
  return clipped;
}

}  // namespace tharn
