/*
 * Turns an item, a pet or a shop offer into one common set of paragraphs and puts it on the panel.
 * Each public output fills a Content and hands it to Present, which alone writes the labels,
 * colours and visibility. A field left out of the Content stays empty, and its paragraph is
 * hidden, so nothing remains from what the panel showed before.
 */
#include "game/sheet/item_tooltip.h"

#include <optional>

#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/session.h"

namespace tharn {
namespace {

constexpr Color kPetTitle = Color::Hex(0x00FFFF);
constexpr float kComparisonOpacity = 0.92f;

// Gain per level, multiplied by the artifact's level: "Longer Stuns" at level 4 gives 12.
constexpr std::pair<std::string_view, int> kAbilityPerLevel[] = {
    {"Faster Cast Speed", 5},   {"Knockback Resist", 5},     {"Better Debuffs", 5},
    {"Revive once", 5},         {"Stronger Magic Crits", 5}, {"Bigger Area", 5},
    {"Stun Resist", 5},         {"Stronger Backstabs", 5},   {"Slow Resist", 5},
    {"Longer Durations", 5},    {"Faster Drops", 5},         {"Better Buffs", 5},
    {"Faster Projectiles", 10}, {"Longer Stuns", 3},         {"Piercing Projectiles", 1},
};

// The layout spaces the paragraphs, so an empty one must take no room.
void Write(Label& label, std::string_view text) {
  // Trimming comes before the test, so a text of nothing but line breaks also counts as empty.
  label.text = Trim(text);
  label.SetActive(!label.text.empty());
}

std::string Bold(std::string_view text) { return Fill("<b>{0}</b>", text); }

}  // namespace

// What one showing of the panel consists of. The defaults matter, since callers name just the
// fields they need.
struct ItemTooltip::Content {
  std::string title{};
  Color color = kWhite;
  std::optional<Gradient> gradient{};  // when the title is not shaded from `color`
  std::string total{}, stats{}, worth{}, flavor{};
  bool second = false;
};

void ItemTooltip::Output(const Item& item, const UserData* showUser, bool second) {
  const Texts& texts = Texts::Instance();
  // Special items carry their shop texts under the slot's name and skip the stats, the worth and
  // the flavour altogether.
  if (item.special) {
    // Meals are titled in the shaded white, not in a colour of rarity.
    const bool meals = item.slot == "Feed";
    Present({.title = Bold(texts.shopTitle[item.slot]),
             .color = meals ? kWhite : item.GetColor(),
             .gradient = meals ? std::optional(Cst::WHITE_GRADIENT) : std::nullopt,
             .total = texts.oneTimeUse,
             .stats = Fill(texts.shopDescription.Get(item.slot), Cst::XP_PER_FEED)});
    return;
  }

  const int totalStats = item.GetTotalStats();
  // The mark of the worn piece is tagged apart from the name that follows it.
  const std::string worn =
      second ? "<b><color=white>(" + Tools::Ucfirst(texts.equipped) + ")</b></color> " : "";
  // The item's own flavour wins over the localised one. An item with neither flavour nor name gets
  // no such paragraph.
  const bool borrowsFlavor = item.flavor.empty() && !item.name.empty();
  // The name is asked for without colours because the title's gradient shades it. A total below 1
  // is not printed: an artifact then shows the ring text, and other items show nothing.
  Present({.title = worn + Bold(ItemName(item, texts, false)),
           .color = item.GetColor(),
           .total = totalStats >= 1     ? Fill("{0}: {1}", texts.statsValue, totalStats)
                    : item.IsArtifact() ? texts.ring
                                        : "",
           .stats = ItemStatsText(item, showUser ? *showUser : *SessionUser(), texts),
           .worth = ToText(item.gear_power),
           .flavor = borrowsFlavor ? texts.itemsFlavor(item.name) : item.flavor,
           .second = second});
}

void ItemTooltip::Output(const PetData& pet, bool showUpgrade) {
  const Texts& texts = Texts::Instance();
  const int level = pet.GetLevel();
  // Level 0 is an egg, which has no stats to show yet, only the wait until level 1.
  if (level == 0) {
    // One unit of the wait stands for 10 XP, rounded up: with 25 XP lacking, the text says 3.
    const float lacking = PetData::GetXpForLevel(1) - pet.xp;
    Present({.title = Bold(texts.shopTitle["Egg"]),
             .color = Cst::MASTERY_COLOR_RGBA[5],
             .stats = Fill(texts.willHatchIn, CeilToInt(lacking / 10)) + texts.youCanHelpHatch});
    return;
  }
  Present(
      {.title = Bold(pet.type),
       .color = kPetTitle,
       .total = Fill("<b>{0} {1}</b>, <b>{2} {3}</b>", texts.level, level, texts.tier, pet.tier),
       .stats = PetDetailsText(pet, showUpgrade, SessionUser()->feed > 0, texts),
       .flavor = PetBreedingText(pet, texts)});
}

void ItemTooltip::OutputShopDetails(std::string itemType, std::string thisTitle,
                                    std::string description, int rarity) {
  // An offer's title takes the rarity's colour as the rich texts name it.
  Present({.title = std::move(thisTitle),
           .color = Cst::MASTERY_COLOR_RGBA[rarity],
           .gradient = Tools::CreateVertexGradient(Cst::MASTERY_COLOR[rarity]),
           .total = std::move(itemType),
           .stats = std::move(description)});
}

void ItemTooltip::Present(const Content& content) {
  title->text = content.title;
  // A gradient given by the caller replaces the shading made from the colour, but the glow below
  // takes the plain colour in both cases.
  title->gradient = content.gradient.value_or(Tools::CreateVertexGradient(content.color));
  glow->color = content.color;
  background->opacity = content.second ? kComparisonOpacity : 1;
  Write(*total, content.total);
  Write(*stats, content.stats);
  Write(*flavor, content.flavor);
  Write(*worth, content.worth);
  // The coin is an object apart from the worth label, so it has to be hidden along with it.
  goldCoin->SetActive(!content.worth.empty());
  SetActive(true);
}

std::string ItemTooltip::CalculateAbilityValue(std::string_view ability, int level) {
  // This ability is worded as a time, 0.1 per level, and therefore cannot use the whole numbers of
  // the table.
  if (ability == "Projectile Knockback") return Tools::SecondsToMinutes(level * 0.1f, 3);
  for (const auto& [name, perLevel] : kAbilityPerLevel) {
    // Widened before the multiplication, so that a large level cannot overflow an int.
    if (name == ability) return ToText(int64_t{level} * perLevel);
  }
  // An ability that the table lacks reads as zero instead of failing.
  return "0";
}

}  // namespace tharn
