/*
 * Builds two kinds of row around the same UiPlayerInGame component and offers them as templates.
 * Either builder lays out its root as a row, adds the component, then fills the component's
 * references with the widgets as it makes them. The larger one also has a hover light and a
 * portrait with hidden auras; the smaller one sets none of the portrait's references.
 */
#include "scenes/battle/player_row.h"

#include "game/battle_ui/ui_player_in_game.h"
#include "scenes/kit/kit.h"

namespace tharn {
namespace {

constexpr float kPortrait = 0.58f;

void AddLabels(UiPlayerInGame& row, float em) {
  row.nameTag = kit::Text(
      row.Self(), {},
      {.name = "Name", .size = kit::Size::Full, .align = Align::Left, .em = em, .literal = true});
  row.state = kit::Text(row.Self(), {}, {.name = "Value", .em = em, .bold = true});
}

Object& AddAura(Object& portrait, std::string name, Color color) {
  // About 1.1 units against a portrait of 0.58, so the glow shows roughly 0.26 beyond the picture
  // on each side.
  constexpr float kGlow = kPortrait * 1.9f;
  return kit::Picture(portrait, "kit/glow",
                      {.name = std::move(name),
                       .size = {kGlow, kGlow},
                       .pin = Anchor::Free,
                       .color = color,
                       .hidden = true})
      .Self();
}

void BuildPlayerRow(Object& root) {
  kit::MakeBox(root, Flow::Row,
               {.size = Extent{kFill, 0.72f},
                .surface = kit::Surface::Stripe,
                .padding = Edges(0.18f, 0.05f),
                .gap = 0.14f});
  // The Stripe surface brings no collider and solid is not set, so this call also adds the
  // collider that the pointer needs to find the row.
  kit::LightUpOnHover(root);
  auto& row = root.Add<UiPlayerInGame>();
  row.rankText = kit::Text(root, {}, {.name = "Rank", .size = Extent{0.62f, kFill}});
  Object& portrait = kit::Stack(root, {.name = "Portrait", .size = Extent{kPortrait, kPortrait}});
  // The auras come before the picture, because the tree decides what is on top among equal sorting
  // orders.
  row.auraHardcore = AddAura(portrait, "Hardcore", kit::Palette::Health);
  row.auraLight = AddAura(portrait, "Aura of Light", kit::Palette::Gold);
  row.auraUkognos = AddAura(portrait, "Aura of Ukognos", kit::Palette::Arcane);
  row.spriteRenderer = kit::Picture(portrait, {}, {.size = kit::Size::Full});
  AddLabels(row, kit::Type::Body);
}

void BuildDamageRow(Object& root) {
  kit::MakeBox(root, Flow::Row, {.size = Extent{kFill, 0.34f}, .gap = kit::Space::Tight});
  auto& row = root.Add<UiPlayerInGame>();
  row.rankText =
      kit::Text(root, {}, {.name = "Rank", .size = Extent{0.34f, kFill}, .em = kit::Type::Note});
  AddLabels(row, kit::Type::Note);
}

}  // namespace

Template PlayerRow() { return {"PlayerRank", BuildPlayerRow}; }

Template DamageRow() { return {"DamageRow", BuildDamageRow}; }

}  // namespace tharn
