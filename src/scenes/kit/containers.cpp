/*
 * Turns objects into boxes that have a layout, a surface and, where needed, a collider and a
 * layer. Container names a new child and passes it to MakeBox, where defaults are settled; the
 * named containers differ in their flow and in the options they force first. Canvases and scroll
 * areas are stacks with further components on top. SetLayer keeps drawing and pointer depth in
 * step.
 */
#include "scenes/kit/containers.h"

#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "engine/ui/controls.h"
#include "engine/ui/scroll_view.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/parts.h"

namespace tharn::kit {
namespace {

// A surface's sprite, null if it draws none itself, and the padding that MakeBox uses when the
// options give none.
struct SurfaceLook {
  const char* sprite;
  Edges padding;
};

// In the order of Surface.
constexpr SurfaceLook kSurfaces[] = {
    {nullptr, 0},
    {"kit/stone", {0.55f, 0.45f}},
    {"kit/card", 0.25f},
    {"kit/inset", 0.18f},
    {"kit/slot", 0.08f},
    {"kit/stripe", {0.22f, 0.1f}},
    {"kit/tooltip", {0.3f, 0.24f}},
    {"kit/banner", {1, 0.14f}},
    {nullptr, {0.3f, 0, 0.3f, 0.06f}},
};

// How far the shadows in these sprites reach beyond the surface.
constexpr float kFrameShadow = 36 / kArtPixelsPerUnit;
constexpr float kTopBarShadow = 22 / kArtPixelsPerUnit;

constexpr float kScrollBarWidth = 0.16f;

// The panel's stone is tiled and other sprites are stretched. TopBar has no sprite of its own in
// the table and is drawn by its strip overlay alone.
void Dress(Object& object, Surface surface) {
  const char* sprite = kSurfaces[static_cast<int>(surface)].sprite;
  if (sprite) {
    object.Add<Image>(SpriteNamed(sprite)).fit =
        surface == Surface::Panel ? Fit::Tile : Fit::Stretch;
  }
  if (surface == Surface::Panel) AddOverlay(object, "Frame", "kit/frame", kFrameShadow);
  if (surface == Surface::TopBar) AddOverlay(object, "Strip", "kit/strip", kTopBarShadow);
}

// Wide needs a parent whose box flows as a column and a pin left on Auto. The same child pinned
// Free, or placed in a row or grid, fits its content instead.
Extent DefaultSize(const Object& object, const Pin& pin) {
  const Ref<Box> outer = object.Parent() ? object.Parent()->Get<Box>() : nullptr;
  return outer && outer->flow == Flow::Column && pin.anchor == Anchor::Auto ? Size::Wide
                                                                            : Size::Fit;
}

Object& Container(Object& parent, const char* kind, Flow flow, const BoxOptions& options) {
  return MakeBox(parent.AddChild(options.name.empty() ? kind : options.name), flow, options).Self();
}

// The bar starts hidden. Its solid track gives the pointer something to hit beside the thumb.
Slider& AddScrollBar(Object& view) {
  Object& track = Column(view, {.name = "Scroll bar",
                                .size = Extent{kScrollBarWidth, kFill},
                                .pin = {Anchor::Right},
                                .gap = 0,
                                .solid = true,
                                .hidden = true});
  track.Add<ColorRect>(Vec2{}, Palette::Night.WithAlpha(0.5f));
  Slider& bar = AddSliderParts(track, {kFill, 1});
  bar.knob->Self().Add<Image>(SpriteNamed("kit/thumb"));
  return bar;
}

}  // namespace

// The object must already be in the tree when no size is given, because the default size is read
// from the parent's box.
Box& MakeBox(Object& object, Flow flow, const BoxOptions& options) {
  if (options.hidden) object.SetActive(false);
  Box& box = object.Add<Box>();
  box.size = options.size.value_or(DefaultSize(object, options.pin));
  box.pin = options.pin;
  box.flow = flow;
  box.padding = options.padding.value_or(kSurfaces[static_cast<int>(options.surface)].padding);
  box.gap = options.gap;
  // Relies on the order of Flow, with Column and Grid after the flows that centre their content.
  box.align = options.align.value_or(flow >= Flow::Column ? Anchor::Top : Anchor::Center);
  box.columns = options.columns;
  if (options.layer) SetLayer(object, *options.layer);
  // Panel and TopBar get a collider even if solid is false, so that the pointer does not reach
  // what lies behind them.
  if (options.solid || options.surface == Surface::Panel || options.surface == Surface::TopBar) {
    object.Add<BoxCollider>(Vec2{});
  }
  Dress(object, options.surface);
  return box;
}

Object& Canvas(Object& parent, std::string name, Layer layer) {
  Object& canvas = Stack(parent, {.name = std::move(name), .pin = Anchor::Free, .layer = layer});
  auto& fitting = canvas.Add<tharn::Canvas>();
  // Set before FitToView, which has to know the size that it fits.
  fitting.designSize = kDesignSize;
  fitting.FitToView();
  return canvas;
}

Object& PageCanvas(Object& parent, std::string name) {
  Object& canvas = Canvas(parent, std::move(name), Layer::Page);
  Box& box = *canvas.Get<Box>();
  // MakeBox has already run for a stack, so the alignment stays the centre that it chose then, not
  // the top that other columns get.
  box.flow = Flow::Column;
  box.padding = {Space::Wide, kMenuBarHeight + 0.3f, Space::Wide, 0.3f};
  return canvas;
}

Object& Modal(Object& parent, std::string name, Layer layer) {
  Object& canvas = Canvas(parent, std::move(name), layer);
  canvas.SetActive(false);
  canvas.Add<ColorRect>(Vec2{}, Palette::Shade);
  // Covers the whole design size, so a press beside the popup's content does not reach the page
  // below.
  canvas.Add<BoxCollider>(kDesignSize);
  // FadeIn changes a DrawGroup without checking for one. Canvas always passes a layer, and
  // SetLayer adds the group.
  canvas.Add<FadeIn>();
  return canvas;
}

Object& Stack(Object& parent, BoxOptions options) {
  return Container(parent, "Stack", Flow::Stack, options);
}
Object& Row(Object& parent, BoxOptions options) {
  return Container(parent, "Row", Flow::Row, options);
}
Object& Column(Object& parent, BoxOptions options) {
  return Container(parent, "Column", Flow::Column, options);
}
Object& Grid(Object& parent, BoxOptions options) {
  return Container(parent, "Grid", Flow::Grid, options);
}

Object& Panel(Object& parent, BoxOptions options) {
  options.surface = Surface::Panel;
  return Container(parent, "Panel", Flow::Column, options);
}

Object& Card(Object& parent, BoxOptions options) {
  options.surface = Surface::Card;
  return Container(parent, "Card", Flow::Column, options);
}

// Pin, surface and hidden are forced whatever the caller passes, while size and layer are just
// defaults.
Object& Tooltip(Object& parent, BoxOptions options) {
  options.size = options.size.value_or(Size::Tooltip);
  options.pin = Anchor::Free;
  options.surface = Surface::Tooltip;
  options.layer = options.layer.value_or(Layer::Tooltip);
  options.hidden = true;
  Object& tooltip = Container(parent, "Tooltip", Flow::Column, options);
  tooltip.Add<KeepOnScreen>();
  return tooltip;
}

void Spacer(Object& parent, Length length) {
  // The parent must have a box. A length of 0.3 becomes 0.3 by 0 in a row and 0 by 0.3 in any
  // other flow, so the spacer takes no room across.
  const bool inRow = parent.Get<Box>()->flow == Flow::Row;
  Stack(parent, {.name = "Spacer", .size = inRow ? Extent{length, 0} : Extent{0, length}});
}

// Builds three levels: a frame with the caller's size, pin and surface, a view that clips, and the
// content that is returned. Callers who need the frame go up two parents from the content.
Object& Scroll(Object& parent, BoxOptions options, Flow flow) {
  // Copied before the lines below overwrite the name and size, which from then on describe the
  // frame.
  const BoxOptions inner{.name = options.name,
                         .size = Size::Wide,
                         .gap = options.gap,
                         .align = options.align,
                         .columns = options.columns};
  options.name = "Scroll";
  options.size = options.size.value_or(Size::Full);
  Object& frame = Stack(parent, options);
  Object& view =
      Stack(frame, {.name = "View", .size = Size::Full, .align = Anchor::Top, .solid = true});
  view.Add<DrawGroup>().clip = Rect{};
  Object& content = Container(view, "Content", flow, inner);

  AddWired<ScrollView>(view, [&](ScrollView& scroll) {
    scroll.content = content.Get<Box>();
    // Hung in the frame and not in the view, so that the bar is neither clipped nor moved with the
    // content.
    scroll.bar = AddScrollBar(frame);
    scroll.barRoom = kScrollBarWidth + Space::Tight;
  });
  return content;
}

void SetLayer(Object& object, Layer layer) {
  // A branch may already have a group, for example for its clip or opacity, so that one is reused.
  const Ref<DrawGroup> existing = object.Get<DrawGroup>();
  DrawGroup& group = existing ? *existing : object.Add<DrawGroup>();
  group.layer = static_cast<int>(layer);
  group.escapesClip = true;
  // Physics queries know depth but not layers.
  const float parentDepth = object.Parent() ? object.Parent()->Position().z : 0;
  // Cancels the parent's depth so that the object ends up at minus its layer. For layer 3 under a
  // parent at -1, the local depth is -3 + 1 = -2, which makes -3 in the world. It is worked out
  // once, so a parent that changes depth later takes the object along.
  object.SetLocalPosition({object.LocalPosition().XY(), -*group.layer - parentDepth});
}

// Applies to what is in the branch at the time of the call; drawables added later keep their own
// order.
void SetOrder(Object& object, int order) {
  for (const auto& drawable : object.FindAllInChildren<Drawable>(Search::All))
    drawable->order = order;
}

}  // namespace tharn::kit
