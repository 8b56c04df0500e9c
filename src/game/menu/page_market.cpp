/*
 * Lists the market's items by the filters the player sets, and draws them a page at a time. A
 * changed filter leads to Search, which replaces any request still running. The answer becomes
 * itemList, from which Output builds the rows. When the texts change, the dropdowns are filled
 * anew in the new wording.
 */
#include "game/menu/page_market.h"

#include "base/log.h"
#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "game/data/cst.h"
#include "game/data/tools.h"
#include "game/localisation/collation.h"
#include "game/localisation/texts.h"
#include "game/online/web_api.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_tooltip.h"

namespace tharn {
namespace {

using Entries = std::vector<Page_Market::Filter::Entry>;

constexpr int kListingsPerPage = 30;
// An empty result arrives as this bare text, which UpdateItemList checks before it tries to read
// an ItemList.
constexpr std::string_view kNoListings = "[]";

// The server knows slots and skills by their text keys.
constexpr auto kSlots =
    Cst::Names("helm", "chest", "gloves", "pants", "boots", "weapon", "necklace");
// Each key must also name a field of SkillTexts, because FillFilters dereferences the field it
// finds by that name. The slots need the same in ItemTexts.
constexpr auto kSkills = Cst::Names(
    "teleport", "dodge", "meteor", "fireball", "fireTrap", "detonate", "vortex", "surge", "bolt",
    "lightningWall", "implode", "staticField", "frostNova", "blizzard", "hellfire", "icePike",
    "arcticMist", "heal", "cleave", "crush", "slash", "bloodyBite", "kick", "charge", "jumpAttack",
    "grapple", "shield", "wildfireRush", "smoke", "electricShield");

// The fixed entries, and then one for each key in the order of their wording; entries worded alike
// keep the order of the keys.
Entries Sorted(Entries entries, std::span<const std::string_view> keys, const auto& wording,
               const Collation& order) {
  // Sorting starts after the fixed entries. The skills have two, so sorting begins at index 2 and
  // "any" and "only mine" stay on top.
  const int fixed = Count(entries);
  for (const std::string_view key : keys) entries.push_back({std::string(key), wording(key)});
  std::stable_sort(entries.begin() + fixed, entries.end(),
                   [&](const auto& a, const auto& b) { return order(a.text, b.text); });
  return entries;
}

}  // namespace

// The dropdown gives only a position, so values and options must keep the same length and order.
const std::string& Page_Market::Filter::Value() const { return values[dropdown->Value()]; }

void Page_Market::Filter::Fill(std::vector<Entry> entries) {
  // A copy, because Value returns a reference into the list that is cleared next.
  const std::string chosen = Value();
  values.clear();
  dropdown->options.clear();
  for (Entry& entry : entries) {
    values.push_back(std::move(entry.value));
    dropdown->options.push_back(std::move(entry.text));
  }
  // The choice is found again by value, since another language may sort it elsewhere: "dodge"
  // stays chosen even if it moves from fifth place to ninth.
  dropdown->SetValue(IndexOf(values, chosen));
}

void Page_Market::OnCreate() {
  const Ref self(this);
  Texts::Instance().Follow(self, [this](const Texts& texts) { FillFilters(texts); });
  const auto search = [this](auto) { Search(); };
  slot.dropdown->changed.Connect(self, search);
  skillWanted.dropdown->changed.Connect(self, search);
  namedToggle->changed.Connect(self, search);
  instancesToggle->changed.Connect(self, search);
  // A set goes through UpdateSetWanted, which settles the named toggle before it searches.
  set.dropdown->changed.Connect(self, [this](int) { UpdateSetWanted(); });
  // Waits for the end of editing, so that a half-typed price starts no search.
  maxPriceInput->editEnded.Connect(self, [this](const std::string& text) { UpdateMaxPrice(text); });
}

// The words are those of the game's language, put in the order of the device's: the alphabet that
// its player reads lists with everywhere else.
void Page_Market::FillFilters(const Texts& texts) {
  const Collation order(ToLower(Use<Device>().language));
  slot.Fill(Sorted(
      {{"", texts.anySlot}}, kSlots,
      [&](std::string_view key) { return *FieldByName<std::string, ItemTexts>(texts, key); },
      order));
  skillWanted.Fill(Sorted(
      {{"", texts.anySkill}, {"ownedSkills", texts.onlyMySkills}}, kSkills,
      [&](std::string_view key) { return *FieldByName<std::string, SkillTexts>(texts, key); },
      order));
  set.Fill(Sorted(
      {{"", Tools::Ucfirst(texts.set)}}, Cst::ALL_GUARDIANS,
      [](std::string_view name) { return std::string(name); }, order));
}

// No item is both named and part of a set.
void Page_Market::UpdateSetWanted() {
  namedToggle->interactable = set.Value().empty();
  // Should this raise `changed` and so start a search, the Search below stops that one and starts
  // its own.
  if (!namedToggle->interactable) namedToggle->SetOn(false);
  Search();
}

void Page_Market::UpdateMaxPrice(const std::string& value) {
  // Text that is no number, or a negative one, becomes 0: "abc" and "-5" both give 0, while "250"
  // gives 250.
  maxPrice_ = std::max(0, ParseInt(value).value_or(0));
  Search();
}

void Page_Market::Search() {
  // The old request is stopped even when the page is hidden, so a late answer for earlier filters
  // cannot replace a newer list.
  search_.Stop();
  if (IsShown()) search_ = StartRoutine(UpdateItemList());
}

Routine Page_Market::UpdateItemList() {
  // The tooltips may show an item from the list that is about to be replaced, so they are hidden
  // before the request.
  itemTooltip->SetActive(false);
  itemTooltip2->SetActive(false);
  const Answer answer =
      co_await WebApi::Post("market_list", {{"slot", slot.Value()},
                                            {"skillWanted", skillWanted.Value()},
                                            {"maxPrice", maxPrice_},
                                            {"unique", int{namedToggle->IsOn()}},
                                            {"instances", int{instancesToggle->IsOn()}},
                                            {"set", set.Value()}});
  if (answer && answer.text == kNoListings) {
    Log::Info("No item found");
    // An empty list, unlike none at all, makes Output say that there are no listings and not that
    // there is no connection.
    itemList.emplace();
  } else if (std::optional<ItemList> received = WebApi::Read<ItemList>(answer)) {
    Log::Info("Got {} items: {}", received->list.size(), WebApi::WithoutPassword(answer.text));
    itemList = std::move(received);
  } else if (answer) {
    co_return;  // an answer that does not read leaves the page as it was
  }
  // Also reached with no answer: the last list is then drawn again, or the notice appears if there
  // has been none.
  Output();
}

void Page_Market::Output() {
  const Texts& texts = Texts::Instance();
  if (!itemList) {
    notice->text = texts.noConnection;
    return;
  }
  itemListDiv->DestroyChildren();
  for (const Item& item : LayOut(itemList->list, kListingsPerPage, texts.noListings)) {
    auto& listing = Instantiate<ItemIcon>(itemIconAHPrefab, {itemListDiv});
    listing.item = item;
    // All rows share the page's two tooltips, which is why UpdateItemList can hide them for the
    // whole list at once.
    listing.itemTooltip = itemTooltip;
    listing.itemTooltip2 = itemTooltip2;
    listing.OutputIcon({.price = item.price});
  }
  // The new rows may be fewer than the old, so the view goes back to position 0.
  itemListDiv->FindInParents<ScrollView>()->ScrollTo(0);
}

}  // namespace tharn
