/*
 * Assembles text fields, dropdowns, toggles and sliders from boxes, pictures and labels, and hands
 * the parts to the engine's controls. Fields and dropdowns share a frame with a hover light; a
 * dropdown also gets a hidden list with its own cover and scroll area. The functions set up
 * structure and references, while the behaviour lies in the controls.
 */
#include "scenes/kit/inputs.h"

#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "engine/ui/scroll_view.h"
#include "scenes/kit/buttons.h"
#include "scenes/kit/containers.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/parts.h"
#include "scenes/kit/pictures.h"

namespace tharn::kit {
namespace {

constexpr float kNarrowestInput = 3;
constexpr float kEntryHeight = 0.56f;
// Comes to 4.76 units.
constexpr float kTallestList = 8.5f * kEntryHeight;

Object& InputFrame(Object& parent, const std::string& name, Extent size, Pin pin) {
  Object& frame = Row(
      parent,
      {.name = name, .size = size, .pin = pin, .padding = Edges(0.22f, 0.1f), .gap = Space::Tight});
  frame.Add<Image>(SpriteNamed("kit/field"));
  // A fixed width is taken as given, however small; other widths do not shrink below 3.
  if (size.width.kind != Length::Kind::Fixed) frame.Get<Box>()->minSize.x = kNarrowestInput;
  LightUpOnHover(frame);
  // LightUpOnHover has just added the StateLook, so it can be read here without a check. The
  // card's 0.7 is halved for inputs.
  frame.Get<StateLook>()->hoverOpacity = 0.35f;
  return frame;
}

// The list is a child of the dropdown in a layer of its own, which takes it out of any clip around
// the field.
void AddList(tharn::Dropdown& dropdown) {
  Object& list =
      Stack(dropdown.Self(),
            {.name = "List", .pin = Anchor::Cover, .layer = Layer::List, .hidden = true});
  // The press that closes the list does nothing else.
  Canvas(list, "Cover", Layer::List).Add<BoxCollider>(kDesignSize);

  // The name goes to the content, while pin, surface, padding and solid go to the frame around it.
  Object& entries = Scroll(list, {.name = "Entries",
                                  .size = Size::Wide,
                                  .pin = Anchor::Top,
                                  .surface = Surface::Tooltip,
                                  .padding = 0.14f,
                                  .gap = 0,
                                  .solid = true});
  dropdown.list = list;
  // Scroll returns the content, so the ScrollView is found on the view above it, and the view's
  // parent is the frame. That frame is the visible sheet, whose height is limited below.
  dropdown.rows = entries.FindInParents<ScrollView>();
  dropdown.sheet = dropdown.rows->Self().Parent()->Get<Box>();
  dropdown.sheet->maxSize.y = kTallestList;
  // The template's root exists already, hence MakeButton and not Button. The options have no text,
  // yet AddTitle still makes a visible "Title" that can be filled for each entry.
  dropdown.entry = {"Entry", [](Object& entry) {
                      MakeButton(entry,
                                 {.size = Extent{kFill, kEntryHeight}, .style = Style::Quiet});
                    }};
}

}  // namespace

tharn::TextField& TextField(Object& parent, const FieldOptions& options) {
  Object& frame = InputFrame(parent, options.name, options.size, options.pin);
  Object& view = Stack(frame, {.name = "View", .size = Size::Full});
  // Clips text that is longer than the field. The clip is on an inner view, so the frame's hover
  // light is not cut off.
  view.Add<DrawGroup>().clip = Rect{};

  auto& field = frame.Add<tharn::TextField>();
  field.masked = options.masked;
  field.characterLimit = options.characterLimit;
  field.highlightColor = Palette::Gold.WithAlpha(0.3f);
  field.view = view.Get<Box>();
  field.placeholder = Text(view, options.placeholder,
                           {.name = "Placeholder",
                            .pin = {Anchor::Cover, {-0.04f, 0}},
                            .color = Palette::Faint,
                            .align = Align::Left,
                            .wrap = options.wrap});

  Object& text = view.AddChild("Text");
  field.label = text.Add<Label>("", Type::Body);
  field.label->color = Palette::Ink;
  field.label->align = Align::Left;
  field.label->wrap = options.wrap;
  // Both labels start at the top in a field of several lines, so typed text begins where the
  // placeholder stood.
  if (options.wrap)
    field.label->verticalAlign = field.placeholder->verticalAlign = VerticalAlign::Top;
  // Highlights and caret are children of the text, so they move with it when it shifts inside the
  // view.
  field.highlights = text.AddChild("Highlights");
  field.caret = text.AddChild("Caret").Add<ColorRect>(Vec2{0.03f, 0}, Palette::Gold);
  return field;
}

tharn::Dropdown& Dropdown(Object& parent, const DropdownOptions& options) {
  Object& frame = InputFrame(parent, options.name, options.size, options.pin);
  auto& dropdown = frame.Add<tharn::Dropdown>();
  dropdown.options = options.options;
  // The caption takes the free width, which pushes the arrow to the right end.
  dropdown.caption = Text(frame, {}, {.name = "Caption", .size = Size::Wide, .align = Align::Left});
  Picture(frame, "kit/down", {.name = "Arrow", .size = {0.34f, 0.34f}});
  AddList(dropdown);
  return dropdown;
}

tharn::Toggle& Toggle(Object& parent, const Caption& text, std::string name) {
  Object& row = Row(parent, {.name = std::move(name),
                             .size = Size::SmallButton,
                             .padding = Edges(Space::Tight, 0),
                             .gap = 0.14f,
                             .solid = true});
  // The other overlays stay null and are skipped, since the tick shows whether the toggle is on.
  row.Add<StateLook>().hover = AddOverlay(row, "Hover", "kit/stripe");
  Object& socket = Picture(row, "kit/socket", {.name = "Socket", .size = {0.46f, 0.46f}}).Self();
  auto& toggle = row.Add<tharn::Toggle>();
  // The tick sits inside the socket at the same size and starts hidden.
  toggle.mark =
      Picture(socket, "kit/tick", {.name = "Tick", .size = {0.46f, 0.46f}, .hidden = true}).Self();
  Text(row, text, {.name = "Caption"});
  return toggle;
}

// The track is as high as the knob, 0.5, so the pointer can hit it above and below the thinner
// groove.
tharn::Slider& Slider(Object& parent, std::string name, Length width) {
  constexpr float kKnob = 0.5f;
  constexpr float kGroove = 0.24f;
  Object& track =
      Row(parent, {.name = std::move(name), .size = Extent{width, kKnob}, .gap = 0, .solid = true});
  Picture(track, "kit/bar",
          {.name = "Groove", .size = {kFill, kGroove}, .pin = Anchor::Center, .fit = Fit::Stretch});
  tharn::Slider& slider = AddSliderParts(track, {kKnob, kKnob});
  // The fill is 0.12 high in a groove of 0.24, which leaves 0.06 above and below when centred, the
  // same as the padding at its left end. The negative right padding extends it by 0.25, half a
  // knob.
  slider.before->size.height = kGroove / 2;
  // The colour runs on under the knob.
  slider.before->padding = {0.06f, 0, -kKnob / 2, 0};
  Picture(slider.before->Self(), "kit/bar_fill",
          {.size = Size::Full, .fit = Fit::Stretch, .color = Palette::Experience});
  slider.knob->Self().Add<Image>(SpriteNamed("kit/knob"));

  // The glow hangs on the knob but the StateLook on the track, which has the collider, so hovering
  // anywhere along the track lights the knob.
  Image& glow = AddOverlay(slider.knob->Self(), "Hover", "kit/glow", Space::Tight);
  auto& look = track.Add<StateLook>();
  look.hover = glow;
  look.hoverOpacity = 0.3f;
  return slider;
}

}  // namespace tharn::kit
