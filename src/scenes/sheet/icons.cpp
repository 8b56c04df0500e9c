/*
 * Turns bare scene objects into the icons of skills, items, pets, mods, bonuses and enemies, and
 * into the rows of the market and of TharnOutput. Small helpers place pictures and marks by hand
 * in a unit square, and the builders hand references to those parts to the game component on the
 * icon. The public functions return templates, which build nothing until a copy is made, except
 * BuildSkillSlot, which builds at once. The three item templates share BuildCarriedIcon and differ
 * in the marks they add to it.
 */
#include "scenes/sheet/icons.h"

#include "base/strings.h"
#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "game/battle_ui/draft_choice_icon.h"
#include "game/battle_ui/enemy_icon.h"
#include "game/menu/on_click.h"
#include "game/sheet/drag_drop.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/mod_icon.h"
#include "game/sheet/skill_icon.h"
#include "game/sheet/skill_slot.h"
#include "game/sheet/tharn_output.h"
#include "game/skills/skill.h"
#include "game/units/health_bar.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/glitter.h"

namespace tharn {
namespace {

using namespace kit;

constexpr Extent kUnit{1, 1};
constexpr Color kAutocastLight = Color::Hex(0x6FD3FF);

// A sheet draws dozens of icons at once, so their parts are placed by hand and have no boxes.
Image& Tile(Object& parent, const char* name, const char* sprite, float size = 1, Vec2 at = {}) {
  Object& object = parent.AddChild(name);
  object.SetLocalPosition(at);
  // A null sprite name makes an empty picture, for icons whose image is known only once they show
  // something.
  auto& image = object.Add<Image>(sprite ? SpriteNamed(sprite) : nullptr);
  image.size = Vec2{size, size};
  return image;
}

// Writes a small outlined text at one of nine places in the unit square. It relies on the first
// nine Anchor values running row by row from the top left: value 8 gives column 2 and row 2, so
// the text is aligned right and, at 0.27 em, sits at y = -(0.47 - 0.1485) = -0.3215.
Label& Mark(Object& parent, const char* name, Anchor corner, float em = 0.27f,
            Color color = kWhite) {
  const int column = static_cast<int>(corner) % 3;
  const int row = static_cast<int>(corner) / 3;
  Object& object = parent.AddChild(name);
  object.SetLocalPosition({0, (1 - row) * (0.47f - em * 0.55f)});
  auto& label = object.Add<Label>("", em);
  // The position sets the height only. Left, centre and right come from aligning the text inside
  // this box of 0.86, which leaves 0.07 free at either side of the icon.
  label.box = {0.86f, 0};
  label.align = std::array{Align::Left, Align::Center, Align::Right}[column];
  label.color = color;
  label.bold = true;
  label.outline = {0.11f, Palette::Night};
  return label;
}

// Works for a component as well as for an object, and returns what it was given, so that a part
// can be hidden and stored in one expression.
template <class Part>
Part& Hidden(Part& part) {
  part.SetActive(false);
  return part;
}

// At 1.25 the light reaches 0.125 beyond each edge of the icon, so it shows around the frame. It
// starts hidden.
Image& Highlight(Object& parent, const char* name, Color color) {
  Image& light = Hidden(Tile(parent, name, "kit/focus", 1.25f));
  light.color = color;
  return light;
}

// Darkens the part of an icon that is still to be filled.
Image& Veil(Object& parent, const char* name, FillFrom from, float opacity) {
  // The veil stops 0.04 short of each edge and so leaves the frame bright.
  Image& veil = Hidden(Tile(parent, name, "kit/white", 0.92f));
  veil.color = Palette::Night.WithAlpha(opacity);
  veil.fillFrom = from;
  return veil;
}

// The object takes the collider and the press, while `carried` gets the DrawGroup. They may be the
// same object. The caller still has to tell the DragDrop which icon it belongs to.
DragDrop& MakeDraggable(Object& object, Object& carried) {
  carried.Add<DrawGroup>();
  auto& drag = object.Add<DragDrop>();
  drag.myCollider = object.Add<BoxCollider>(Vec2{1, 1});
  drag.carriedLayer = static_cast<int>(Layer::Drag);
  return drag;
}

// Something won that waits to be opened.
Object& AddPrize(Object& parent, const char* sprite, Color color) {
  Object& prize = parent.AddChild("Prize");
  AddHalo(prize, "Halo", color, 1.45f);
  Animate(
      Tile(prize, "Picture", sprite, 0.8f).Self(),
      {.seconds = 1.2f, .loop = true, .scale = {{0, {1, 1}}, {0.5f, {1.1f, 1.1f}}, {1, {1, 1}}}});
  return prize;
}

// The holder keeps the box for the layout, and its child has the component, the collider and the
// pictures. Parts are added from back to front: picture, veils, border, lights, then texts.
void BuildSkillIcon(Object& holder) {
  MakeBox(holder, Flow::Stack, {.size = kUnit});
  Object& object = holder.AddChild("Icon");
  auto& icon = object.Add<SkillIcon>();
  icon.dragDrop = MakeDraggable(object, holder);
  icon.dragDrop->skillIcon = icon;
  icon.myCollider = icon.dragDrop->myCollider;

  // This only stores a recipe. The prize and its animations come into being when the template is
  // used, so an icon without a reward doesn't pay for them.
  icon.prize = {"Reward", [](Object& root) { AddPrize(root, "reward/skill", Palette::Gold); }};
  icon.icon = Tile(object, "Picture", nullptr);
  icon.greyFilling = Veil(object, "Charge", FillFrom::Top, 0.75f);
  icon.hourglass = Veil(object, "Cooldown", FillFrom::Anticlockwise, 0.45f);
  icon.border = Tile(object, "Border", "plate/frame");
  icon.activeBorder = Highlight(object, "Aimed", kWhite).Self();
  icon.upgradeAnim = Highlight(object, "Upgraded", Palette::Good).Self();
  // Without a loop this is a single flash: full for 0.9 of its 1.5 seconds, then fading out.
  Animate(*icon.upgradeAnim, {.seconds = 1.5f, .opacity = {{0, 1}, {0.6f, 1}, {1, 0}}});

  icon.plusSkill = Mark(object, "Levels", Anchor::TopLeft, 0.24f, kYellow);
  icon.modsCount = Mark(object, "Mods", Anchor::BottomLeft, 0.24f, kAutocastLight);
  icon.masteryOutput = Mark(object, "Mastery", Anchor::TopRight, 0.3f);
  icon.cd = Mark(object, "Count", Anchor::Center, 0.46f);
}

// A bar of experience made from the parts of a health bar. The caller gets the model, and the
// HealthBar sits on the same object. The fill is smaller than the dark strip, 0.88 against 0.92,
// which leaves a thin rim.
Lifewell& AddPetBar(Object& parent) {
  Object& bar = Hidden(parent.AddChild("Experience"));
  bar.SetLocalPosition({0, -0.44f});
  bar.Add<ColorRect>(Vec2{0.92f, 0.09f}, Palette::Night);
  Image& fill = Tile(bar, "Fill", "kit/white");
  fill.size = Vec2{0.88f, 0.055f};
  fill.color = Palette::Experience;
  auto& model = bar.Add<Lifewell>();
  bar.Add<HealthBar>();
  return model;
}

// The picture with its frame and marks. `icon` may be on this object or above it.
void AddItemFace(Object& face, ItemIcon& icon) {
  icon.bg = Tile(face, "Plate", nullptr);
  icon.icon = Tile(face, "Picture", nullptr, 0.94f);
  icon.border = Tile(face, "Frame", "plate/frame");
  // The frame starts invisible and shows once something gives it a colour.
  icon.border->color = kClear;
  icon.abilityLevel = Mark(face, "Level", Anchor::TopRight, 0.3f);
  icon.badge = DraftChoiceIconTemplate();
  icon.badges = Grid(face, {.name = "Badges",
                            .pin = {Anchor::BottomLeft, {0.03f, 0.09f}},
                            .gap = 0,
                            .align = Anchor::BottomLeft,
                            .columns = 4});
  // Four bonus icons of one unit without gaps take 4 x 0.235 = 0.94 of the width. With the offset
  // of 0.03 they just fit, so more columns need a smaller scale.
  icon.badges->SetLocalScale(0.235f);
}

// Here the root is both what is pressed and what is carried, so marks that the templates add to it
// later move along with it.
ItemIcon& BuildCarriedIcon(Object& root) {
  MakeBox(root, Flow::Stack, {.size = kUnit});
  auto& icon = root.Add<ItemIcon>();
  MakeDraggable(root, root).itemIcon = icon;
  AddItemFace(root, icon);
  return icon;
}

void AddOfferTexts(Object& root, ItemIcon& icon) {
  icon.soldText = Mark(root, "Sold", Anchor::Center, 0.32f, Palette::Gold);
  icon.currentPriceText = Mark(root, "Price", Anchor::Top, 0.26f, Palette::Gold);
}

void AddPetMarks(Object& root, ItemIcon& icon) {
  icon.petLevel = Mark(root, "Pet level", Anchor::TopLeft);
  icon.hungry = Hidden(Tile(root, "Hungry", "icon/hungry", 0.42f, {0.3f, -0.02f})).Self();
  icon.xpBar = AddPetBar(root);
}

// The ItemIcon sits on the card, but its pictures are in a child, which can be scaled without the
// words. The card gets no DragDrop, unlike the icons from BuildCarriedIcon.
void BuildListing(Object& root) {
  MakeBox(root, Flow::Row,
          {.size = Extent{4.6f, 1.5f},
           .surface = Surface::Card,
           .padding = Edges(0.18f, 0.14f),
           .solid = true});
  LightUpOnHover(root);
  auto& icon = root.Add<ItemIcon>();
  Object& face = Stack(root, {.name = "Face", .size = kUnit});
  face.SetLocalScale(1.15f);
  AddItemFace(face, icon);

  Object& words = Column(root, {.size = Size::Wide, .gap = Space::Hair});
  icon.nameText = Text(words, {}, {.align = Align::Left, .em = 0.27f, .bold = true});
  Object& deal = Row(words, {.gap = Space::Tight});
  icon.statsText = Text(deal, {}, {.size = Size::Wide, .align = Align::Left, .bold = true});
  // The action is plain text, so the compiler can't tell when it no longer matches its handler.
  icon.buyButton = Button<OnClick>(
      deal, {.action = "BuyItemFromMarket", .size = Extent{2.05f, 0.62f}, .gold = true});
}

}  // namespace

Template SkillIconTemplate() { return {"SkillIcon", BuildSkillIcon}; }

Template SkillTileTemplate() {
  return {"Skill", [](Object& root) {
            MakeBox(root, Flow::Stack, {.size = kUnit});
            root.Add<Skill>()._skillIcon = SkillIconTemplate();
          }};
}

SkillSlot& BuildSkillSlot(Object& parent, int slot, float size) {
  Object& object = Stack(parent, {.name = "Slot " + ToText(slot),
                                  .size = kUnit,
                                  .surface = Surface::Slot,
                                  .padding = 0,
                                  .solid = true});
  object.SetLocalScale(size);
  auto& place = object.Add<SkillSlot>();
  place.slot = slot;
  // No collider is added by hand: it comes from `solid` above, which therefore has to stay.
  place.myCollider = object.Get<Collider>();
  // The pulse is attached while the light is still hidden, and plays once the light is shown.
  place.AutocastAnim = Highlight(object, "Casts itself", kAutocastLight).Self();
  Pulse(*place.AutocastAnim);
  // These two are drawn over the skill.
  place.deposerSprite = Highlight(object, "Target", Palette::Good);
  place.lockSprite = Hidden(Tile(object, "Lock", "kit/lock", 0.38f, {0.33f, -0.33f}));
  place.deposerSprite->order = place.lockSprite->order = 1;
  return place;
}

Template ModIconTemplate() {
  return {"Mod reward", [](Object& root) {
            MakeBox(root, Flow::Stack, {.size = kUnit, .solid = true});
            AddPrize(root, "icon/mod", Palette::Arcane);
            root.Add<ModIcon>().numItems = Mark(root, "Count", Anchor::BottomRight, 0.32f);
          }};
}

Template ItemIconTemplate() {
  return {"Item", [](Object& root) {
            ItemIcon& icon = BuildCarriedIcon(root);
            AddOfferTexts(root, icon);
            AddPetMarks(root, icon);
            icon.equipped = Mark(root, "Equipped", Anchor::Bottom, 0.2f, Palette::Good);
            icon.itemAnim2 = Hidden(AddHalo(root, "Great news", Palette::Gold, 2.4f));
            icon.itemAnim1 = Hidden(AddHalo(root, "Good news", Palette::Arcane, 2));
            // Moves the halos in front of their siblings in the list, so that they are drawn
            // behind the picture. The second call puts itemAnim1 first and itemAnim2 right after
            // it.
            icon.itemAnim2->SetSiblingIndex(0);
            icon.itemAnim1->SetSiblingIndex(0);
          }};
}

Template SheetItemTemplate() {
  // Sets no pet marks, just as the pet template below sets no offer texts. Code that handles an
  // ItemIcon can't count on petLevel, xpBar or soldText being there.
  return {"Item", [](Object& root) { AddOfferTexts(root, BuildCarriedIcon(root)); }};
}

Template SheetPetTemplate() {
  return {"Pet", [](Object& root) { AddPetMarks(root, BuildCarriedIcon(root)); }};
}

Template ListingTemplate() { return {"Listing", BuildListing}; }

Template DraftChoiceIconTemplate() {
  return {"Bonus", [](Object& root) {
            MakeBox(root, Flow::Stack, {.size = kUnit});
            auto& icon = root.Add<DraftChoiceIcon>();
            icon.icon = Tile(root, "Picture", nullptr);
            // Large for a mark, as these icons are shown shrunk: at the badge scale of 0.235 the
            // text is about 0.12 units high.
            icon.level = Mark(root, "Level", Anchor::BottomRight, 0.5f);
          }};
}

Template EnemyIconTemplate() {
  return {"Enemy", [](Object& root) {
            MakeBox(root, Flow::Stack, {.size = kUnit});
            auto& icon = root.Add<EnemyIcon>();
            icon.icon = Tile(root, "Portrait", nullptr);
            icon.tier = root.AddChild("Tier");
            icon.tier->SetLocalPosition({0.33f, -0.33f});
            // Over the portrait: the badge one step up, its number and the tick two.
            Tile(*icon.tier, "Badge", "kit/radio", 0.5f).order = 1;
            icon.tierText = Mark(*icon.tier, "Number", Anchor::Center, 0.3f, Palette::Gold);
            icon.tierText->order = 2;
            Image& tick = Tile(root, "Cleared", "kit/tick", 0.7f);
            tick.color = Palette::Good;
            tick.order = 2;
            icon.clearedIcon = tick.Self();
          }};
}

Template TharnRowTemplate() {
  return {"Tharn", [](Object& root) {
            MakeBox(root, Flow::Row, {.size = Extent{kFill, 1.2f}, .surface = Surface::Stripe});
            auto& row = root.Add<TharnOutput>();
            row.enemyIcon = EnemyIconTemplate();
            row.number = Heading(root, {}, {.size = Extent{2, kFit}, .align = Align::Left});
            // An empty row that takes the width left over by the other columns, for icons that are
            // added later.
            row.content =
                Row(root, {.size = Size::Wide, .gap = Space::Tight, .align = Anchor::Left});
            row.result = Text(root, {}, {.bold = true});
            row.time = Note(root);
            row.reward = Text(root);
            row.upcomingReward = Picture(root, "icon/chest").Self();
          }};
}

}  // namespace tharn
