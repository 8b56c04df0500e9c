/*
 * Makes labels in the theme's styles. The functions for single texts each pick a TextLook, some
 * also force an option, and all end in AddLabel, which puts a Label on an object of its own and
 * takes from the look what the options leave unset. The caption then fills in the text and, if its
 * wording depends on the catalogue, has the label follow it.
 */
#include "scenes/kit/labels.h"

#include "scenes/kit/containers.h"

namespace tharn::kit {
namespace {

struct TextLook {
  const char* name;
  Font font;
  float em;
  Color color;
};

// Nearly neutral, so that it also suits the colours that tags give to a title.
const Gradient kSheen = Gradient::Vertical(kWhite, Color::Hex(0xDDCDB2));
constexpr Label::Shadow kShadow{{0, -0.05f}, kBlack.WithAlpha(0.6f)};
constexpr Label::Outline kOutline{0.075f, Color::Hex(0x120C08)};
constexpr float kNarrowestParagraph = 3;

// Used when the options name no size. A single line shows its alignment only in a box wider than
// itself, so a left-aligned Text in a column gets Size::Wide, while the same text in a row, or
// pinned to an anchor, stays Size::Fit.
Extent DefaultSize(const Object& parent, const TextOptions& options) {
  const Ref<Box> outer = parent.Get<Box>();
  const bool inColumn = outer && outer->flow == Flow::Column && options.pin.anchor == Anchor::Auto;
  const bool offCentre = options.align.value_or(Align::Center) != Align::Center;
  return options.wrap || (inColumn && offCentre) ? Size::Wide : Size::Fit;
}

Label& AddLabel(Object& parent, const Caption& text, const TextOptions& options,
                const TextLook& look) {
  Object& object = Stack(parent, {.name = options.name.empty() ? look.name : options.name,
                                  .size = options.size.value_or(DefaultSize(parent, options)),
                                  .pin = options.pin,
                                  .hidden = options.hidden});
  if (options.wrap && !options.size) object.Get<Box>()->minSize.x = kNarrowestParagraph;

  auto& label = object.Add<Label>();
  label.font = look.font;
  label.size = options.em.value_or(look.em);
  label.nominalSize = options.nominalSize;
  label.color = options.color.value_or(look.color);
  label.align = options.align.value_or(Align::Center);
  label.bold = options.bold;
  label.wrap = options.wrap;
  label.literal = options.literal;
  label.shadow = kShadow;
  if (options.outlined) label.outline = kOutline;
  if (look.font == Font::Title) label.gradient = kSheen;
  text.ShowIn(label);
  return label;
}

}  // namespace

// A caption with a wording has an empty `fixed_`, so the label and `written` both start empty and
// the first call fills them. Later calls replace the text only while it equals the last one
// written here: once other code sets "12", a change of language leaves it alone.
void Caption::ShowIn(Label& label) const {
  label.text = fixed_;
  if (!wording_) return;
  // Shared, so that copies of the callback remember the same last text.
  const auto written = std::make_shared<std::string>();
  Texts::Instance().Follow(Ref(label), [&label, written, wording = wording_](const Texts& texts) {
    if (label.text == *written) label.text = *written = wording(texts);
  });
}

Label& Display(Object& parent, const Caption& text, TextOptions options) {
  options.bold = true;
  return AddLabel(parent, text, options, {"Display", Font::Title, Type::Display, Palette::Gold});
}

Label& Title(Object& parent, const Caption& text, TextOptions options) {
  options.bold = true;
  return AddLabel(parent, text, options, {"Title", Font::Title, Type::Title, Palette::Gold});
}

Label& Heading(Object& parent, const Caption& text, TextOptions options) {
  return AddLabel(parent, text, options, {"Heading", Font::Title, Type::Heading, Palette::Gold});
}

Label& Text(Object& parent, const Caption& text, TextOptions options) {
  return AddLabel(parent, text, options, {"Text", Font::Body, Type::Body, Palette::Ink});
}

Label& Note(Object& parent, const Caption& text, TextOptions options) {
  return AddLabel(parent, text, options, {"Note", Font::Body, Type::Note, Palette::Muted});
}

Label& Paragraph(Object& parent, const Caption& text, TextOptions options) {
  options.wrap = true;
  Label& label = Text(parent, text, options);
  // An unset alignment is centred but does not equal Left, so it keeps the label's own vertical
  // alignment.
  if (options.align == Align::Left) label.verticalAlign = VerticalAlign::Top;
  return label;
}

Label& Stat(Object& parent, const Caption& name, const Caption& value) {
  Object& row = Row(parent, {.name = "Stat", .size = Size::Wide});
  // The name fills the row and so pushes the value, which fits its text, to the right end.
  Text(row, name,
       {.name = "Name", .size = Size::Wide, .color = Palette::Muted, .align = Align::Left});
  return Text(row, value, {.name = "Value", .bold = true});
}

}  // namespace tharn::kit
