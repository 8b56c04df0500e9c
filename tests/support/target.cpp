/*
 * Turns words, names or objects into a screen point that a player could press, or into an error
 * that says why there is none. Aim takes the candidates from Matches, sets mere scenery aside when
 * something better matches, and tests the rest in order, first for view and then for reach through
 * the pointer's own picking. The text queries use the same label filters, and all of it reads the
 * current scene at the moment of the call.
 */
#include "support/target.h"

#include <fmt/format.h>

#include "base/strings.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "engine/ui/box.h"
#include "engine/ui/controls.h"

namespace tharn {
namespace {

constexpr float kSmallestShrink = 0.55f;

Camera& MainCamera() {
  if (!Camera::Main()) throw DriverError("no camera is shown");
  return *Camera::Main();
}

// The checks and the final aim share this one point, so an object whose middle is covered counts
// as out of reach even when its edge is free.
Vec2 MiddleOf(const Object& object) {
  if (const Ref<Label> label = object.Get<Label>()) return label->Bounds().Center();
  if (const Ref<Collider> collider = object.Get<Collider>()) return collider->Bounds().Center();
  return object.Position().XY();
}

// Empty when it is in view.
std::string WhyOutOfView(const Object& object) {
  const Vec2 middle = MiddleOf(object);
  if (!MainCamera().VisibleArea().Contains(middle)) return "is off the screen";
  return IsClipped(object, middle) ? "is scrolled out of view" : "";
}

// Empty when a press on it goes to it, to something in it or to the widget that it is part of.
std::string WhyOutOfReach(const Object& object) {
  const Ref<Object> hit = Use<Pointer>().Pick(MiddleOf(object));
  // May sit on a parent: a label without a collider on a button lets the press land on the button.
  // The pick is then not within the label, but it passes because it is the object of the nearest
  // collider above.
  const Ref<Collider> own = object.FindInParents<Collider>();
  if (!hit || !hit->IsWithin(object)) {
    if (!own) return "has no collider";
    if (!own->IsEnabled()) return "is disabled";
    if (!hit) return "is outside its collider";
    if (hit != &own->Self()) return "is covered by " + hit->Path();
  }
  const Ref<Control> control = hit->Get<Control>();
  return control && !control->interactable ? "is disabled" : "";
}

// Whether the collider that it lies on, if any, belongs to an object that only looks like
// something.
bool IsScenery(const Ref<Object>& object) {
  // A text on an object with just a Collider and a Box is scenery. Add a component of another kind
  // to that object, such as a Control, and it no longer is.
  const Ref<Collider> own = object->FindInParents<Collider>();
  return !own || std::ranges::all_of(own->Self().Components(), [](const auto& owned) {
    const Ref<Component> part = owned.get();
    return part.As<Collider>() || part.As<Box>() || part.As<Drawable>() || part.As<DrawGroup>();
  });
}

std::vector<Ref<Label>> ShownLabels() {
  std::vector<Ref<Label>> labels = FindAllInScene<Label>();
  std::erase_if(labels, [](const Ref<Label>& label) {
    return !label->IsEnabled() || label->text.empty() || label->color.a * label->opacity == 0;
  });
  return labels;
}

std::vector<Ref<Label>> LabelsInView() {
  std::vector<Ref<Label>> labels = ShownLabels();
  std::erase_if(labels,
                [](const Ref<Label>& label) { return !WhyOutOfView(label->Self()).empty(); });
  return labels;
}

void CollectNamed(const std::vector<Object*>& objects, const std::string& name,
                  std::vector<Ref<Object>>& found) {
  for (Object* object : objects) {
    // Skips everything below a hidden or dying object as well. Parents are found before their
    // children.
    if (!object->IsShown() || object->IsDying()) continue;
    if (object->name == name) found.emplace_back(object);
    CollectNamed(object->Children(), name, found);
  }
}

bool IsBelow(Ref<Object> object, const std::string& name) {
  return object && (object->name == name || IsBelow(object->Parent(), name));
}

}  // namespace

std::vector<std::string> VisibleTexts() {
  std::vector<std::string> texts;
  // MainCamera would throw here. An empty list lets Aim still report that its words are not shown.
  if (!Camera::Main()) return texts;
  for (const Ref<Label>& label : LabelsInView()) texts.emplace_back(Trim(label->PlainText()));
  return texts;
}

std::vector<std::string> BadlySetTexts() {
  std::vector<std::string> problems;
  for (const Ref<Label>& label : LabelsInView()) {
    const Rect bounds = label->Bounds();
    // A corner clipped by a scrolling area explains the cut, so such a text is not reported.
    const bool cutOff = !MainCamera().VisibleArea().Contains(bounds) &&
                        !IsClipped(label->Self(), bounds.min) &&
                        !IsClipped(label->Self(), bounds.max);
    // The first problem that applies is the one named. A shrink factor of 0.5 is reported, one of
    // 0.6 is not.
    const char* problem = label->Overflows()                        ? "leaves its box"
                          : label->ShrinkFactor() < kSmallestShrink ? "has shrunk too far"
                          : cutOff                                  ? "leaves the screen"
                                                                    : nullptr;
    if (problem)
      problems.push_back(
          fmt::format("\"{}\" ({}) {}", label->PlainText(), label->Self().Path(), problem));
  }
  return problems;
}

Target Target::In(std::string ancestorName) const {
  Target narrowed = *this;
  narrowed.within_ = std::move(ancestorName);
  return narrowed;
}

std::vector<Ref<Object>> Target::Matches() const {
  std::vector<Ref<Object>> found;
  if (object_) {
    if (object_->IsShown()) found.push_back(object_);
    return found;
  }
  for (const Ref<Label>& label : ShownLabels()) {
    // Texts go in before names, and Aim takes the first match that works, so a text wins over an
    // object's name.
    if (Trim(label->PlainText()) == words_) found.emplace_back(label->Self());
  }
  CollectNamed(World::Current().TopLevelObjects(), words_, found);
  if (within_)
    std::erase_if(found, [this](Ref<Object> object) { return !IsBelow(object, *within_); });
  return found;
}

Vec2 Target::Aim(bool anyHit) const {
  std::vector<Ref<Object>> matches = Matches();
  if (matches.empty()) {
    throw DriverError(
        fmt::format("\"{}\" is not shown. On the screen: {}", words_, Join(VisibleTexts(), " | ")));
  }
  // A heading may say the same as a button. Only where nothing else matches does a text count
  // that merely lies on a panel, lest a tap on it stand in for one on a disabled button.
  if (!anyHit && !std::ranges::all_of(matches, IsScenery)) std::erase_if(matches, IsScenery);

  std::vector<std::string> reasons;
  // Each failed match leaves its reason, so the error explains all of them and not just the last.
  for (const Ref<Object>& object : matches) {
    std::string reason = WhyOutOfView(*object);
    if (reason.empty() && !anyHit) reason = WhyOutOfReach(*object);
    if (reason.empty()) return MainCamera().WorldToScreen(MiddleOf(*object));
    reasons.push_back(object->Path() + " " + reason);
  }
  throw DriverError(fmt::format("\"{}\" cannot be reached: {}", words_, Join(reasons, "; ")));
}

}  // namespace tharn
