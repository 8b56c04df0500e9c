/*
 * Gives objects the look of a button and connects the game's button components to it.
 * DressAsButton lays out the box, face, state overlays, icon, title, coin and lock; WireButton
 * then finds those parts by child name, so the names are a contract between the two. Hover lights
 * and option marks reuse the same table of looks without the rest of a button.
 */
#include "scenes/kit/buttons.h"

#include "engine/physics/collider.h"
#include "scenes/kit/containers.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/parts.h"
#include "scenes/kit/pictures.h"

namespace tharn::kit {
namespace {

// The sprites for one style. A null overlay sprite means that the style has no such overlay, and a
// null face leaves the button's Image without a sprite.
struct ButtonLook {
  const char* face;
  const char* hover;
  const char* pressed;
  const char* selected;
  float outset;  // of the overlays' glow
  float hoverOpacity = 1;
};

constexpr float kGlow = 16 / kArtPixelsPerUnit;

// In the order of Style.
constexpr ButtonLook kLooks[] = {
    {"kit/button", "kit/hover", "kit/pressed", "kit/selected", kGlow},
    {"kit/button_primary", "kit/hover", "kit/pressed", "kit/selected", kGlow},
    {"kit/button_danger", "kit/hover", "kit/pressed", "kit/selected", kGlow},
    {"kit/tab", "kit/tab_lit", nullptr, "kit/tab_lit", 0, 0.45f},
    {nullptr, "kit/stripe", "kit/stripe", "kit/chosen", 0},
    {"kit/card", "kit/focus", nullptr, "kit/focus", kGlow, 0.7f},
};

constexpr float kShortestButton = 2.6f;  // times its height

// Overlays that the look lacks stay null, which StateLook::Fade skips. The component is returned
// so that a caller can turn on sinking, which is off by default.
StateLook& AddStateLook(Object& object, const ButtonLook& look) {
  const auto overlay = [&](const char* name, const char* sprite) {
    return sprite ? &AddOverlay(object, name, sprite, look.outset) : nullptr;
  };
  auto& state = object.Add<StateLook>();
  state.selected = overlay("Selected", look.selected);
  state.hover = overlay("Hover", look.hover);
  state.pressed = overlay("Pressed", look.pressed);
  state.hoverOpacity = look.hoverOpacity;
  return state;
}

// Makes the title even where it is to be hidden, because WireButton reads the Label of the child
// "Title" without checking that there is one.
void AddTitle(Object& button, const ButtonOptions& options, float height) {
  const bool iconAlone = options.text.IsEmpty() && !options.icon.empty();
  const bool isCard = options.style == Style::Card;
  TextOptions text{.name = "Title", .hidden = iconAlone || (isCard && options.text.IsEmpty())};
  if (options.style == Style::Quiet) {
    text.size = Size::Full;
    text.align = Align::Left;
    Text(button, options.text, text);
  } else if (isCard) {
    Heading(button, options.text, text);
  } else {
    text.size = Extent{kFit, kFill};
    text.color = kWhite;
    text.bold = true;
    // The letters grow with the button within limits: a height of 1 gives 0.43, which a tab cuts
    // to 0.36, and a height of 1.5 would give 0.645 but stops at 0.52.
    text.em = Clamp(height * 0.43f, Type::Note, options.style == Style::Tab ? 0.36f : 0.52f);
    Heading(button, options.text, text).outline = {0.03f, Palette::Night.WithAlpha(0.45f)};
  }
}

}  // namespace

void DressAsButton(Object& object, const ButtonOptions& options) {
  // The style's number is the index, so a new Style needs its entry in kLooks at the same place.
  const ButtonLook& look = kLooks[static_cast<int>(options.style)];
  const bool isCard = options.style == Style::Card;
  const bool iconAlone = options.text.IsEmpty() && !options.icon.empty();
  const Extent size = options.size.value_or(isCard      ? Size::Fit
                                            : iconAlone ? Size::IconButton
                                                        : Size::Button);
  // A height that fits or fills is not known yet, so the default button's height stands in for it
  // when the padding, letters and marks are measured.
  const bool hasHeight = size.height.kind == Length::Kind::Fixed;
  const float height = hasHeight ? size.height.value : Size::Button.height.value;
  // The face has a shadow at its foot, so its middle is a little above the box's.
  const Edges padding = isCard      ? Edges(0.25f)
                        : iconAlone ? Edges(0, 0, 0, 0.02f)
                                    : Edges(height * 0.36f, 0.05f, height * 0.36f, 0.07f);

  Box& box = MakeBox(object, isCard ? Flow::Column : Flow::Row,
                     {.size = size,
                      .pin = options.pin,
                      .padding = padding,
                      .gap = Space::Tight,
                      .align = Anchor::Center,
                      .solid = true,
                      .hidden = options.hidden});
  // The comparison relies on Normal, Primary and Danger being the first styles. With a fitting
  // width and a height of 1, such a button is at least 2.6 wide, however short its text.
  if (options.style <= Style::Danger && !iconAlone && size.width.kind == Length::Kind::Fit) {
    box.minSize.x = height * kShortestButton;
  }
  object.Add<Image>(look.face ? SpriteNamed(look.face) : nullptr);
  AddStateLook(object, look).sinks = options.style != Style::Quiet;

  // Icon and coin take 0.58 of the height, up to 0.9, a limit reached at a height of about 1.55.
  const float mark = std::min(height * 0.58f, 0.9f);
  if (!options.icon.empty()) Picture(object, options.icon, {.name = "Icon", .size = {mark, mark}});
  // The order of these calls is the order in the row: icon, title, coin.
  AddTitle(object, options, height);
  if (options.gold) Picture(object, "kit/coin", {.name = "Gold", .size = {mark, mark}});
  if (options.lock) {
    // Adding the padding to the offset moves the lock out of the padded area, towards the button's
    // corner.
    const Pin corner{Anchor::TopRight, {padding.right + Space::Hair, padding.top + Space::Tight}};
    Object& lock = Stack(object, {.name = "Lock", .pin = corner, .hidden = true});
    Picture(lock, "kit/lock", {.size = {0.52f, 0.52f}}).order = 1;
  }
}

// Needs an object that DressAsButton has been through, for its title and collider. The lock
// reference is null if the options asked for none, and gold is left as it was without a coin.
void WireButton(Abutton& button) {
  const Object& object = button.Self();
  button.title = object.Child("Title")->Get<Label>();
  button.myCollider = object.Get<Collider>();
  button.thisLock = object.Child("Lock");
  if (const Ref<Object> coin = object.Child("Gold")) button.gold = coin->Get<Image>();
}

ButtonOptions CloseButtonOptions(const Object& panel) {
  constexpr float kOverhang = 0.19f;
  // The panel must already have its box, since the offset depends on its padding. With a Panel's
  // usual padding of 0.55 and 0.45, the offsets come to 0.74 and 0.64.
  const Edges& padding = panel.Get<Box>()->padding;
  return {.icon = "kit/cross",
          .name = "Close",
          .size = Extent{0.66f, 0.66f},
          .pin = {Anchor::TopRight, {padding.right + kOverhang, padding.top + kOverhang}},
          .style = Style::Danger};
}

void LightUpOnHover(Object& object) {
  if (!object.Get<Collider>()) object.Add<BoxCollider>(Vec2{});
  // Uses the card's look for its focus light, but leaves sinking off, so the content stays still
  // under a press.
  AddStateLook(object, kLooks[static_cast<int>(Style::Card)]);
}

Acheckbox& Option(Object& parent, std::string title) {
  Object& row = Row(parent, {.name = title,
                             .size = Size::SmallButton,
                             .padding = Edges(Space::Tight, 0),
                             .gap = 0.12f,
                             .solid = true});
  // The quiet look gives the row its stripe and its chosen mark without a face.
  AddStateLook(row, kLooks[static_cast<int>(Style::Quiet)]);
  return AddWired<Acheckbox>(row, [&](Acheckbox& box) {
    box.spriteOn = SpriteNamed("kit/radio_on");
    box.spriteOff = SpriteNamed("kit/radio");
    // Starts with the same sprite as spriteOff, so the mark is drawn as not chosen.
    box.icon = Picture(row, "kit/radio", {.name = "Mark", .size = Size::SmallIcon});
    box.title = Text(row, title, {.name = "Caption"});
    box.myCollider = row.Get<Collider>();
  });
}

}  // namespace tharn::kit
