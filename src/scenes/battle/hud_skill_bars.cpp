/*
 * Builds three variants of the skill bar with the same functions, steered by a BarLayout: one
 * without a joystick, and one with a joystick for each side of the screen. Each variant is an
 * inactive object with a UiSkills, whose list of slots is indexed by slot number and filled by
 * BuildSlots and BuildAutocasts. A SlotLook on each slot's holder decides every frame whether the
 * slot is seen and which key is drawn on it. The slots lie on a canvas, while the joystick is
 * placed in the world.
 */
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "game/assets/tools_looks.h"
#include "game/battle_ui/joystick_direction.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/data/cst.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "scenes/battle/hud.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/icons.h"

namespace tharn {
namespace {

constexpr float kGap = 0.08f;
constexpr float kSpareSlot = 0.85f;
constexpr float kAutocastIcon = 0.8f;
constexpr int kAutocastColumns = 8;
constexpr int kOverIcons = 30;
constexpr float kJoystickReach = 9;

// One side decides the whole arrangement: the slots go to that bottom corner, the tray of
// autocasts to the opposite one, and the upper row is mirrored to suit. Without a joystick
// position, none is built.
struct BarLayout {
  const char* name;
  bool onTheRight;
  float slotSize;
  std::optional<Vec2> joystick;  // in the world
};

constexpr BarLayout kTapBar{"Tap bar", true, 1.1f, {}};
// The joystick stands on the side away from the skills, so its x is negative for the right bar and
// positive for the left one.
constexpr BarLayout kRightBar{"Right bar", true, 1.25f, Vec2{-57.3f, 12}};
constexpr BarLayout kLeftBar{"Left bar", false, 1.25f, Vec2{46.8f, 12}};

// Shows a slot's key, and keeps an empty slot out of the way until skills can be moved into it.
class SlotLook : public Component {
 public:
  Ref<Ui> ui;
  Ref<SkillSlot> slot;
  Ref<DrawGroup> group;
  Ref<Label> key;  // these three may be absent
  Ref<Object> mouse;
  Ref<Object> icons;  // in the autocasts' tray, the parent of its many icons

  void OnLateFrame() override {
    const StageManager& stage = *ui->game->stageManager;
    const Ref<Skill> skill = slot->skill;
    const bool isOpen = ui->player && stage.showing && stage.IsMode("survivor") && !IsRedundant();
    // The condition covers the whole chain of "or". A slot with a skill and a tray with active
    // icons are seen at all times. An empty slot needs isOpen, and an empty tray needs a carried
    // skill as well. Only the opacity changes, so the object stays active and this check goes on
    // running.
    group->opacity = skill || HoldsIcons() || (isOpen && (!icons || IsCarriedTo())) ? 1 : 0;
    // The tray and the combobreaker's slot have no key cap. AddKeyCap sets key and mouse together,
    // so this test covers both.
    if (!key) return;

    // An autocast skill shows no key, even if it has a shortcut.
    const KeyCode shortcut = skill && !skill->autocast ? skill->shortcut : KeyCode::None;
    // The new key is stored and compared with the old one in a single step, so the widgets are
    // touched only on a change. The first value is None, which matches the cap and the mouse
    // picture being built hidden.
    if (std::exchange(shown_, shortcut) == shortcut) return;
    mouse->SetActive(shortcut == KeyCode::Mouse1);
    // The parent of the label is the cap. The right mouse button has a picture of its own, so the
    // cap is hidden for it as it is for no key.
    key->Self().Parent()->SetActive(shortcut != KeyCode::None && shortcut != KeyCode::Mouse1);
    key->text = Tools::ShortcutToText(shortcut);
  }

 private:
  bool HoldsIcons() const {
    return icons && std::ranges::any_of(icons->Children(), &Object::IsActive);
  }
  // An empty tray says nothing in a pause, until a skill is carried and could be dropped on it.
  bool IsCarriedTo() const { return slot->deposerSprite && slot->deposerSprite->IsActive(); }

  // A skill dropped on one of the last slots would only go on to the autocasts.
  bool IsRedundant() const {
    // The limit is 9 with a pointer and 7 without, so an empty slot 8 is offered only to a player
    // with a pointer. The upper bound keeps the ultimate's slot out of this rule.
    return slot->slot >= (ui->usesPointer ? 9 : 7) && slot->slot < Cst::ULTIMATE_SLOT;
  }

  KeyCode shown_ = KeyCode::None;
};

SlotLook& AddLook(Object& holder, SkillSlot& slot, Ui& ui) {
  auto& look = holder.Add<SlotLook>();
  look.ui = ui;
  look.slot = slot;
  // The group is on the holder, so one opacity hides the slot, its border, key and caption
  // together.
  look.group = holder.Add<DrawGroup>();
  return look;
}

void AddKeyCap(SlotLook& look) {
  constexpr float kCap = 0.38f;
  const Pin corner{Anchor::BottomLeft, {-0.04f, -0.04f}};
  Object& cap = kit::Stack(look.Self(), {.name = "Key",
                                         .size = Extent{kFit, kCap},
                                         .pin = corner,
                                         .surface = kit::Surface::Tooltip,
                                         .padding = Edges(0.09f, 0),
                                         .hidden = true});
  // The cap fits its text but is never narrower than it is high: a single letter gets a square of
  // 0.38, and a longer name widens it.
  cap.Get<Box>()->minSize.x = kCap;
  cap.Get<Image>()->detailScale = 0.6f;
  look.key = kit::Text(cap, {}, {.color = kit::Palette::Gold, .em = 0.23f, .bold = true});
  look.mouse = kit::Picture(look.Self(), "hud/right click",
                            {.size = {0.46f, 0.46f}, .pin = corner, .hidden = true})
                   .Self();
  // Raises the cap and the mouse picture above the skill's icon, which would otherwise hide them.
  kit::SetOrder(cap, kOverIcons);
  kit::SetOrder(*look.mouse, kOverIcons);
}

void AddCaption(Object& holder, const kit::Caption& text, Pin pin) {
  kit::Note(holder, text,
            {.name = "Caption",
             .size = Extent{kFill, 0.3f},
             .pin = pin,
             .color = kit::Palette::Gold,
             .em = kit::Type::Tiny,
             .bold = true,
             .outlined = true})
      .order = kOverIcons;
}

Object& AddSlot(Object& row, int number, float size, UiSkills& bar, Ui& ui) {
  Object& holder = kit::Stack(row, {.size = Extent{size, size}});
  SkillSlot& slot = BuildSkillSlot(holder, number, size);
  // The border is built hidden and handed to the slot, as a mark that can be switched on later.
  slot.border = kit::AddOverlay(slot.Self(), "Border", "kit/selected", 0.1f).Self();
  slot.border->SetActive(false);
  // Needs the list to have its full size already, as BuildBar sees to.
  bar.slots[number] = slot;
  SlotLook& look = AddLook(holder, slot, ui);
  // The game always runs where there is a keyboard, so each key is shown on its skill.
  if (number != Cst::COMBOBREAKER_SLOT) AddKeyCap(look);
  return holder;
}

// Two rows in a bottom corner. What is seldom filled goes into the upper one.
void BuildSlots(Object& canvas, const BarLayout& layout, UiSkills& bar, Ui& ui) {
  const Anchor corner = layout.onTheRight ? Anchor::BottomRight : Anchor::BottomLeft;
  Object& rows =
      kit::Column(canvas, {.name = "Skills", .pin = corner, .gap = kGap, .align = corner});
  Object& upper = kit::Row(rows, {.gap = kGap, .align = corner});
  Object& lower = kit::Row(rows, {.gap = kGap, .align = corner});

  const auto addCharged = [&] {
    const Pin above{Anchor::Top, {0, 0.27f}};
    AddCaption(AddSlot(upper, Cst::COMBOBREAKER_SLOT, layout.slotSize, bar, ui), &Texts::breaker,
               above);
    AddCaption(AddSlot(upper, Cst::ULTIMATE_SLOT, layout.slotSize, bar, ui), &Texts::ultimate,
               above);
  };
  if (!layout.onTheRight) addCharged();
  // The spare slots mirror each other: the right bar has 10, 9, 8, 7, 6, 5 and then the charged
  // pair, the left bar has the pair and then 5 to 10. Slot 5 is thus beside the pair in both, and
  // the highest numbers, the first to become redundant, lie farthest from the corner.
  for (int i = 0; i < 6; ++i)
    AddSlot(upper, layout.onTheRight ? 10 - i : 5 + i, kSpareSlot, bar, ui);
  if (layout.onTheRight) addCharged();
  // The main slots 0 to 4 run in the same order on both sides and are not mirrored.
  for (int number = 0; number < 5; ++number) AddSlot(lower, number, layout.slotSize, bar, ui);
}

// A tray in the other corner, which is also the slot to drop a skill on to have it cast by itself.
void BuildAutocasts(Object& canvas, const BarLayout& layout, UiSkills& bar, Ui& ui) {
  const Anchor corner = layout.onTheRight ? Anchor::BottomLeft : Anchor::BottomRight;
  Object& tray =
      kit::Stack(canvas, {.name = "Autocasts", .pin = corner, .align = corner, .solid = true});
  // Keeps an empty tray at 1.6 by 0.8, room for two icons, so there is still something to drop a
  // skill on.
  tray.Get<Box>()->minSize = {2 * kAutocastIcon, kAutocastIcon};
  auto& slot = tray.Add<SkillSlot>();
  slot.slot = Cst::AUTOCAST_SLOT;
  // The tray is itself the slot, so its own collider, which comes from being built solid, is the
  // one to hit.
  slot.myCollider = tray.Get<Collider>();
  slot.border = kit::AddOverlay(tray, "Border", "kit/slot", kit::Space::Hair).Self();
  slot.border->SetActive(false);
  bar.slots[slot.slot] = slot;
  // SlotLook reads whether this overlay is active to tell that a skill is being carried, so it has
  // to start inactive.
  slot.deposerSprite = kit::AddOverlay(tray, "Target", "kit/focus", kit::Space::Hair);
  slot.deposerSprite->color = kit::Palette::Good;
  slot.deposerSprite->SetActive(false);
  Image& pending = kit::AddOverlay(tray, "Pending", "kit/focus", kit::Space::Hair);
  pending.color = kit::Palette::Gold;
  bar.autocastAnim = pending.Self();
  SlotLook& look = AddLook(tray, slot, ui);

  Object& icons =
      kit::Grid(tray, {.name = "Icons", .gap = kGap, .align = corner, .columns = kAutocastColumns});
  // The icons are shrunk through the scale of the whole grid, so those added to it later come out
  // at the same size.
  icons.SetLocalScale(kAutocastIcon);
  bar.autocastSlots = icons;
  look.icons = icons;
  kit::Note(tray, &Texts::autocasts,
            {.name = "Caption",
             .pin = {layout.onTheRight ? Anchor::TopLeft : Anchor::TopRight, {0, 0.29f}},
             .color = kit::Palette::Gold,
             .em = kit::Type::Tiny,
             .bold = true,
             .outlined = true});
}

void BuildJoystick(Vec2 position, UiSkills& bar, Ui& ui) {
  // A child of the bar's object and not of its canvas: the position is in world units, and the
  // joystick still comes and goes with the bar.
  Object& drawn = bar.Self().AddChild("Joystick");
  drawn.SetLocalPosition(position);
  kit::SetLayer(drawn, kit::Layer::Hud);
  drawn.Add<Image>(SpriteNamed("hud/joystick"));
  drawn.Add<CircleCollider>(kJoystickReach);
  drawn.Add<JoystickBackground>();

  Object& centre = drawn.AddChild("Centre");
  // Has the same radius as the background's collider, so both cover the same circle as long as the
  // centre is not moved.
  centre.Add<CircleCollider>(kJoystickReach);
  auto& joystick = centre.Add<JoystickDirection>();
  joystick.ui = ui;
  joystick.look = drawn.Get<DrawGroup>();
  joystick.joystickMiddle = drawn.AddChild("Knob");
  joystick.joystickMiddle->Add<Image>(SpriteNamed("hud/knob"));
  // For the tap bar this function is not called, so both references stay empty there.
  bar.joystick = drawn;
  bar.joystickCenter = joystick;
}

UiSkills& BuildBar(const BarLayout& layout, Ui& ui) {
  Object& object = ui.Self().AddChild(layout.name);
  object.SetActive(false);
  auto& bar = object.Add<UiSkills>();
  // Has to come before BuildSlots and BuildAutocasts, which write to the list by index and do not
  // make it grow.
  bar.slots.resize(UiSkills::kSlotCount);
  // First, so that the icons are in front of it.
  if (layout.joystick) BuildJoystick(*layout.joystick, bar, ui);

  Object& canvas = kit::Canvas(object, "Canvas", kit::Layer::Hud);
  canvas.Get<Box>()->padding = kHudMargin;
  BuildSlots(canvas, layout, bar, ui);
  BuildAutocasts(canvas, layout, bar, ui);
  return bar;
}

}  // namespace

// All three variants exist from the start and are inactive, so changing the way to play means
// activating another bar, not building one. The Ui holds each in a field of its own.
void BuildSkillBars(Ui& ui) {
  ui.uiSkillsMobileTap = BuildBar(kTapBar, ui);
  ui.uiSkillsMobileRight = BuildBar(kRightBar, ui);
  ui.uiSkillsMobileLeft = BuildBar(kLeftBar, ui);
}

}  // namespace tharn
