/*
 * Builds a draft card's content and handles its press. Output gets the words from Describe and a
 * level of 0 to 3 from DraftEffectLevel, and that one level selects title gradient, background and
 * loot effect. DraftChoiceSelector keeps the collider off for a while after each showing, then
 * passes its stored choice to the ShowDraftChoices above it, so a card has to be placed under one.
 */
#include "game/battle_ui/draft_card.h"

#include "base/lists.h"
#include "base/strings.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_tooltip.h"

namespace tharn {
namespace {

// So that a tap meant for the screen before does not pick a card.
constexpr float kDeafSeconds = 1;

struct Wording {
  std::string title, amount, description;
};

std::string NameOf(const std::string& name, const Texts& texts) {
  if (name == "ultimate") return "Unlock Ultimate Slot";
  if (name == "breaker") return "Unlock Breaker Slot";
  // Each internal name is paired with a pointer to a Texts member, so the word is read from the
  // texts passed in. A name missing from the table is looked up as an ability.
  const std::pair<const char*, std::string Texts::*> kWords[] = {
      {"extra_slot", &Texts::extraSlot}, {"health", &Texts::health},
      {"power", &Texts::power},          {"moveSpeed", &Texts::movespeed},
      {"aoe", &Texts::area},             {"range", &Texts::range},
      {"castSpeed", &Texts::castspeed},  {"fire", &Texts::fire},
      {"electric", &Texts::electric},    {"ice", &Texts::ice},
      {"physical", &Texts::physical},
  };
  const auto* word = FindIf(kWords, [&](const auto& entry) { return name == entry.first; });
  return word ? texts.*word->second : texts.AbilityName(name);
}

Wording Describe(const DraftChoice& choice, const Texts& texts) {
  const std::string name = NameOf(choice.name, texts);
  const int amount = choice.amount;
  // Health is a flat amount and other stats are percentages: 12 gives "+12" for health and "+12%"
  // for power.
  if (choice.type == "stats") return {name, Fill(choice.name == "health" ? "+{0}" : "+{0}%", amount)};
  if (choice.type == "typeMasteryBonus") {
    return {Fill(texts.rareMastery, name), {}, Fill("<b>+{0} {1} {2}</b>", amount, texts.to2, name)};
  }
  if (choice.type == "typeInstanceBonus") {
    // The listed languages put the name before the word for instances, the others after it.
    const bool elementFirst = Contains(Cst::LANGUAGES_REVERSE_ADJECTIV, texts.language);
    return {Fill(elementFirst ? "{0} {1}" : "{1} {0}", name, texts.instances),
            {},
            Fill("<b>+{0} {1} {2} {3}</b>", amount, texts.instance, texts.to2, name)};
  }

  Wording wording{name};
  // An ability's amount is its level, written in Roman numerals from 1 up. For other types it is a
  // count, written from 2 up, so 4 gives IV for an ability and x4 otherwise. An amount left empty
  // makes Output hide its label.
  if (choice.type == "ability") {
    if (amount > 0) wording.amount = Tools::Roman(amount);
  } else if (amount > 1) {
    wording.amount = Fill("x{0}", amount);
  }
  wording.description =
      texts.Ability(choice.name, ItemTooltip::CalculateAbilityValue(choice.name, amount));
  return wording;
}

}  // namespace

int DraftEffectLevel(const DraftChoice& choice) {
  // Starts at 1 and adds one for each threshold reached. With 18 and 27, an amount of 17 gives 1,
  // 18 gives 2 and 27 gives 3.
  const auto fromAmounts = [&](int second, int third) {
    return 1 + (choice.amount >= second) + (choice.amount >= third);
  };
  if (choice.type == "stats") {
    if (choice.name == "health" || choice.name == "power") return fromAmounts(18, 27);
    return choice.name == "moveSpeed" ? fromAmounts(11, 18) : fromAmounts(30, 45);
  }
  // An ability with amount 0 has no effect level, although fromAmounts alone would give it 1.
  if (choice.type == "ability") return choice.amount > 0 ? fromAmounts(4, 9) : 0;
  const auto kAlwaysRare = Cst::Names("special", "typeMasteryBonus", "typeInstanceBonus");
  return Contains(kAlwaysRare, choice.type) ? 3 : 0;
}

void ShowDraftChoice::Output(const DraftChoice& choice) {
  const Wording wording = Describe(choice, Texts::Instance());
  title->text = wording.title;
  mainText->text = wording.amount;
  mainText->SetActive(!wording.amount.empty());
  description->text = wording.description;
  icon->sprite = SkinLoader::Instance().DraftPicture(choice.name, choice.type);

  const int level = DraftEffectLevel(choice);
  // Levels 0 to 3 use entries 2 to 5 of both colour tables, so these must keep at least six
  // entries.
  title->gradient = Tools::CreateVertexGradient(Cst::MASTERY_COLOR[level + 2]);
  background->color = Cst::MASTERY_COLOR_RGBA[level + 2];
  // Clearing first keeps effects from piling up when a card is output again. Level 0 has no
  // effect, hence the shift by one into the array.
  lootAnimSpot->DestroyChildren();
  if (level > 0) Instantiate(effects[level - 1], {lootAnimSpot});
}

// Each time the card comes into view, not only the first.
void DraftChoiceSelector::OnShow() {
  age_ = 0;
  Get<Collider>()->SetEnabled(false);
}

void DraftChoiceSelector::OnLateFrame() {
  age_ += RealDeltaTime();
  // The age restarts in OnShow, which also turns the collider off at once rather than at the end
  // of the frame.
  Get<Collider>()->SetEnabled(age_ >= kDeafSeconds);
}

void DraftChoiceSelector::OnPointerPress() {
  Self().FindInParents<ShowDraftChoices>()->Pick(choice);
}

}  // namespace tharn
