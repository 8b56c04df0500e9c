/*
 * Draws one item or one pet from the data set on the icon, and answers the pointer. Both outputs
 * start from a cleared icon, because the same one can be filled again with other contents, and
 * then write the parts that apply. Entering opens the loot panel or the tooltips, leaving or
 * hiding closes the tooltips, and a press claims a market offer or asks about a reset. The pointer
 * handlers read the same `item` and `pet` as the outputs, so data and drawing must change
 * together.
 */
#include "game/sheet/item_icon.h"

#include "base/lists.h"
#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/clicks_should_be_blocked.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/draft_choice_icon.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/menu/confirmation_popup.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/sheet/item_showdown.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/placing.h"
#include "game/sheet/session.h"
#include "game/sheet/show_player.h"
#include "game/units/lifewell.h"

namespace tharn {
namespace {

struct Plate {
  std::string_view set;
  const char* sprite;
  float brightness = 1;
};

constexpr Plate kSetPlates[] = {
    {"Cerberus", "plate/bgOrange", 0.8f},
    {"Nimrod", "plate/bgGreen", 0.8f},
    {"Vulpyro", "plate/bgBlue", 0.8f},
    {"Minos", "plate/bgWhite", 0.7f},
    {"Phlegyas", "plate/bgYellow", 0.8f},
    {"Medusa", "plate/bgPurple", 0.8f},
    {"Luci", "plate/bgRed"},
    {"Scutarius", "plate/bgPink", 0.8f},
    {"Laminex", "plate/bgBlack"},
    {"Glacius", "plate/bgCursed"},
};
constexpr Plate kPlainPlate{"", "plate/bgNeutral"};

Plate PlateOf(const Item& item) {
  // The set name decides first, even for an artifact or a special item. Only after it do the name
  // and the `special` flag count.
  if (!item.set_name.empty()) {
    const Plate* plate = FindIf(kSetPlates, [&](const Plate& p) { return p.set == item.set_name; });
    // A set that the game does not know yet still looks like a set piece.
    return plate ? *plate : Plate{"", kPlainPlate.sprite, 0.8f};
  }
  // A consumable or a reward stands on no plate: it is not equipment.
  if (item.name.empty() && item.special) return Plate{"", nullptr};
  if (item.name.empty()) return kPlainPlate;
  return item.IsArtifact() ? Plate{"", "plate/bgGold", 0.9f} : Plate{"", "plate/bgUnique"};
}

// These two take parts that a template may leave out.
void Write(Ref<Label> label, std::string text) {
  if (!label) return;
  label->SetActive(!text.empty());
  label->text = std::move(text);
}

void Show(const auto& part, bool shown) {
  if (part) part->SetActive(shown);
}

void WriteNumeral(Ref<Label> label, int number, bool darker) {
  Write(label, Tools::Roman(number));
  // The number also picks the gradient, so it must be a valid index of the colour table.
  if (label) label->gradient = Tools::CreateVertexGradient(Cst::MASTERY_COLOR_RGBA[number], darker);
}

}  // namespace

// WithdrawLoot counts the remaining loot with this, so a change here also changes when the
// sell-all button disappears.
bool IsSoldWithAll(const Item& item) {
  return item.id >= 0 && item.equipped != 1 && !item.IsArtifact() && item.slot != "pet";
}

const UserData& ItemIcon::Account() {
  // The session's user is kept from the first call on, so the icon stays with that account even if
  // the session later holds another object. A session user must exist by then.
  if (!user) user = SessionUser();
  return *user;
}

// Whatever an output writes only in some cases has to be emptied here, or it would stay from the
// previous contents.
void ItemIcon::Clear() {
  icon->sprite = bg->sprite = nullptr;
  bg->color = kWhite;
  border->color = kClear;
  for (Ref<Label> label : {abilityLevel, petLevel, soldText, currentPriceText, equipped}) {
    Write(label, "");
  }
  if (badges) badges->DestroyChildren();
  Show(hungry, false);
  Show(xpBar, false);
}

void ItemIcon::OutputIcon(const ItemIconOptions& options) {
  disabled = options.disabled;
  Clear();
  // An empty place ends here and stays blank, without a plate.
  if (!HasItem()) return;

  const Plate plate = PlateOf(item);
  bg->sprite = plate.sprite ? SpriteNamed(plate.sprite) : nullptr;
  // The alpha is set afterwards, so that a dimmed plate stays opaque.
  bg->color = (kWhite * plate.brightness).WithAlpha(1);
  icon->sprite = SkinLoader::Instance().ItemPicture(item);
  border->color = item.GetColor();

  if (options.showEquippedText && item.equipped == 1) Write(equipped, Texts::Instance().equipped);
  if (item.IsArtifact()) WriteNumeral(abilityLevel, item.level, true);
  // Food shares the label with an artifact's numeral but shows plain digits. Clearing empties the
  // text and not the gradient, so white has to be set again.
  if (item.slot == "Feed" && item.level > 0 && abilityLevel) {
    Write(abilityLevel, ToText(item.level));
    abilityLevel->gradient = Cst::WHITE_GRADIENT;
  }
  OutputBadges();
  OutputOffer(options);
  if (options.price >= 1 && buyButton) OutputListing(options.price);
}

void ItemIcon::OutputBadges() {
  const auto add = [&](const std::string& skill, int level) {
    // Colours count from 0 and levels from 1, so a level 1 badge takes colour 0.
    AddBadge(skill, level, level - 1, HasEquipped(Account(), skill));
  };
  const auto masteries = item.Masteries();
  const auto mods = item.Mods();
  // The two lists run in parallel: the mastery at an index is followed by the mod at the same
  // index. There must be at least as many masteries as mods.
  for (size_t i = 0; i < mods.size(); ++i) {
    if (masteries[i].amount >= 1) add(masteries[i].skill, masteries[i].amount);
    if (mods[i].amount > 0) add(mods[i].skill_name, mods[i].tier);
  }
}

void ItemIcon::AddBadge(const std::string& skillName, int level, int colorStep, bool lit) {
  if (!badges || skillName.empty()) return;
  Instantiate<DraftChoiceIcon>(badge, {badges})
      .Output(SkinLoader::Instance().SkillPicture(skillName), level, icon->order,
              Cst::MASTERY_COLOR[colorStep], lit);
}

void ItemIcon::OutputOffer(const ItemIconOptions& options) {
  const Texts& texts = Texts::Instance();
  // A finished sale outranks a failed one, and both hide the asking price.
  if (options.sold) {
    Write(soldText, texts.sold);
  } else if (options.failSold) {
    Write(soldText, Colored(texts.delete_, "red"));
  } else if (options.currentPrice > 0) {
    Write(currentPriceText, WithThousands(options.currentPrice, Use<Device>().digits));
  }
}

void ItemIcon::OutputListing(int price) {
  const std::string name = ItemName(item, Texts::Instance(), true);
  const int stats = item.GetTotalStats();
  // Only one of the two fits in the red figure, and the ability value wins from 1 upwards.
  const int extra = item.ability_value >= 1 ? item.ability_value : item.mf;
  Write(nameText, std::string(Trim(name)));  // a set piece's line break would take a line
  statsText->text = (stats >= 1 ? Colored(ToText(stats), "green") : "") +
                    (extra >= 1 ? "  " + Colored(ToText(extra), "red") : "");

  // Gold equal to the price is enough to buy.
  Account().gold < price ? buyButton->Disable() : buyButton->Enable();
  const std::string amount = WithThousands(price, Use<Device>().digits);
  // The closing tag stands alone on a price that has not changed, and shows nothing.
  buyButton->title->text =
      (item.recent_price_update ? "<color=#00FFF7>" : "") + amount + "</color>";
  buyButton->spriteVariation = icon->sprite;
  buyButton->variation = name;
  buyButton->variation2 = ToText(price);
  buyButton->variation3 = ToText(item.id);
}

void ItemIcon::OutputPetIcon(const PetIconOptions& options) {
  // An empty place cannot be dragged, whatever the options say.
  disabled = options.disabled || !HasPet();
  showUpgrade = options.showUpgrade;
  Clear();
  Show(itemAnim2, HasPet() && options.lootAnim);
  if (!HasPet()) {
    bg->sprite = SpriteNamed("kit/slot");
    icon->sprite = SpriteNamed("slot/pet");
    return;
  }

  bg->sprite = SpriteNamed(kPlainPlate.sprite);
  const int level = pet.GetLevel();
  // The bar covers the current level alone. If a level began at 100 xp and the next at 250, a pet
  // with 130 xp would show 30 of 150.
  const int levelBegins = level > 0 ? PetData::GetXpForLevel(level) : 0;
  if (xpBar) {
    xpBar->MaximumHealth = PetData::GetXpForLevel(level + 1) - levelBegins;
    xpBar->CurrentHealth = pet.xp - levelBegins;
    xpBar->SetActive(level > 0);
  }
  // An egg stops here, so it shows no level, hunger, tier or skills.
  if (level == 0) {
    icon->sprite = SkinLoader::Instance().NamedPicture("Egg");
    return;
  }

  icon->sprite = SkinLoader::Instance().Front(pet.type);
  Write(petLevel, ToText(level));
  Show(hungry, pet.feed_left <= 0);
  if (pet.tier > 1) WriteNumeral(abilityLevel, pet.tier, false);
  // Unlike an item's badges, these use the mastery itself as the colour step. Skills without a
  // name are left out by AddBadge.
  AddBadge(pet.skill1, pet.mastery_skill1, pet.mastery_skill1, true);
  AddBadge(pet.skill2, pet.mastery_skill2, pet.mastery_skill2, true);
  AddBadge(pet.skill3, pet.mastery_skill3, pet.mastery_skill3, true);
  AddBadge(pet.skill4, pet.mastery_skill4, pet.mastery_skill4, true);
}

void ItemIcon::showTooltips() {
  // With a loot panel wired, an item opens that panel and no tooltip. A panel that already shows
  // this item is left as it is.
  if (itemShowdown && !HasPet()) {
    const bool open = itemShowdown->IsActive() && itemShowdown->itemId == item.id;
    if (HasItem() && !open) itemShowdown->Output(item, false);
    return;
  }
  // The sheet is looked up only while no tooltip is wired, and what it gives is kept for the next
  // time.
  if (const Ref<ShowPlayer> sheet = itemTooltip ? nullptr : SheetFor(Self())) {
    itemTooltip = sheet->itemTooltip;
    itemTooltip2 = sheet->itemTooltip2;
  }
  if (!itemTooltip || (!HasItem() && !HasPet())) return;

  showsTooltips_ = true;
  HasPet() ? itemTooltip->Output(pet, showUpgrade) : itemTooltip->Output(item, &Account());
  const Rect self = AreaOf(Self());
  const Rect shown = PlaceBeside(itemTooltip->Self(), self);

  // The comparison needs a second tooltip and an unworn item with a counterpart in the same slot.
  // A pet gets none.
  const Item* worn = HasPet() || !itemTooltip2 ? nullptr : WornInPlaceOf(item);
  if (!worn) return;
  itemTooltip2->Output(*worn, &Account(), true);
  // The area to avoid covers the icon and the first tooltip together, so the second is placed
  // beside both.
  PlaceBeside(itemTooltip2->Self(), shown.Including(self));
}

void ItemIcon::hideTooltips() {
  showsTooltips_ = false;
  Show(itemTooltip, false);
  Show(itemTooltip2, false);
}

void ItemIcon::OnHide() {
  // Icons of one sheet share its tooltips. Without the flag, hiding one icon would close a tooltip
  // that another has opened.
  if (showsTooltips_) hideTooltips();
}

void ItemIcon::OnPointerEnter() {
  const Ref<ShowPlayer> sheet = Self().FindInParents<ShowPlayer>();
  // While something is being dragged, the icons that it passes over stay silent.
  if (FindInScene<ClicksShouldBeBlocked>() || (sheet && sheet->currentlyDragging)) return;
  if (sheet) sheet->hideTooltips();
  showTooltips();
}

void ItemIcon::OnPointerExit() { hideTooltips(); }

void ItemIcon::OnPointerPress() {
  // On a market listing the press belongs to the buy button.
  if (!HasItem() || buyButton) return;
  // A sold offer is claimed for its gold, and one whose price has fallen below the minimum is
  // claimed as unsold.
  if (item.sold_time > 0 || item.price < item.min_price) return Claim();
  if (item.special && item.equipped == 0) AskToReset();
}

void ItemIcon::AskToReset() {
  const bool scroll = item.slot == "Mastery Reset Scroll";
  if (!scroll && item.slot != "Skill Reset Potion") return;
  // No question is asked while the login manager's special routine is still running.
  if (LoginManager::Instance()->specialCor.IsRunning()) return;
  const Texts& texts = Texts::Instance();
  const Ref<ConfirmationPopup> popup = ConfirmationPopup::Instance();
  // The popup and the choice are captured by value, because the button is pressed after this
  // method has returned.
  const auto confirm = [popup, scroll] {
    scroll ? popup->ResetMasteryConfirmed() : popup->ResetSkillsConfirmed();
  };
  popup->variation = ToText(item.id);
  popup->Output(
      Fill(texts.areYouSure, scroll ? texts.masteries : texts.skills, Account().current_build),
      nullptr, {{texts.reshape, confirm}});
}

const Item* WornInPlaceOf(const Item& item) {
  // The result points into the user's own list of worn items, so use it at once and do not keep it
  // across a refresh.
  if (item.equipped != 0 || item.special || !LoginManager::Instance()->user) return nullptr;
  return FindIf(LoginManager::Instance()->user->equippedItems,
                [&](const Item& worn) { return worn.slot == item.slot; });
}

}  // namespace tharn
