/*
 * Holds up to two pet icons and keeps the odds in step with them. Empty and Put redraw the odds
 * after changing the places, and Breed hands both pets to the sheet and clears the panel. An empty
 * reference in parents_ is a free place.
 */
#include "game/sheet/breeding_screen.h"

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/data/tools.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/session.h"
#include "game/sheet/show_player.h"

namespace tharn {
namespace {

constexpr float kCelebrationSeconds = 1.5f;

// Takes the place itself by reference, so that it is free again once its icon is destroyed.
void Remove(Ref<ItemIcon>& parent) {
  if (parent) parent->Self().Destroy();
  parent = nullptr;
}

}  // namespace

void BreedingScreen::Open() {
  // Dragging a second pet opens the panel again, and the first one must stay in its place.
  if (IsActive()) return;
  Empty();
  SetActive(true);
}

void BreedingScreen::Empty() {
  for (Ref<ItemIcon>& parent : parents_) Remove(parent);
  ShowOdds();
}

void BreedingScreen::Put(const PetData& pet, Object& place) {
  // Both places are searched by id, so one pet can never be its own partner.
  for (Ref<ItemIcon>& parent : parents_) {
    if (parent && parent->pet.id == pet.id) {
      Log::Info("{} was already in the breeding slots", pet.name);
      Remove(parent);
    }
  }
  // The object has to be one of the two in places; its index there is also the icon's in parents_.
  Ref<ItemIcon>& parent = parents_.at(IndexOf(places, &place));
  Remove(parent);
  parent = Instantiate<ItemIcon>(petIconPrefab, {place});
  parent->pet = pet;
  parent->OutputPetIcon({.disabled = true});
  Log::Info("icon created in breeding slot");
  ShowOdds();
}

void BreedingScreen::ShowOdds() {
  // Cleared first, so with fewer than two pets no old odds remain.
  breedingOdds->text.clear();
  if (!parents_[0] || !parents_[1]) return;
  const PetData& one = parents_[0]->pet;
  const PetData& other = parents_[1]->pet;
  int tier = std::min(one.tier, other.tier);
  std::vector<std::string> lines;
  // The first chance belongs to the lower of the two tiers, and each further one to the next tier
  // up. For pets of tiers 2 and 4, three chances give lines for tiers 2, 3 and 4.
  for (const float chance : BreedingOdds(one.GetLevel(), other.GetLevel(), one.tier, other.tier)) {
    lines.push_back(Fill("Tier {0} : {1}%", tier++, Tools::NiceNumberString(chance, 1)));
  }
  breedingOdds->text = Join(lines, "\n");
}

void BreedingScreen::Breed(Vec3 where) {
  if (!parents_[0] || !parents_[1]) {
    Log::Info("No pets to breed");
    return;
  }
  ShowPlayer& sheet = *Self().FindInParents<ShowPlayer>();
  // Must come before Empty, which destroys the icons that hold these pets.
  sheet.Breed(parents_[0]->pet, parents_[1]->pet);
  Empty();

  // On the sheet, since the redraw that follows closes this panel.
  Object& celebration = Instantiate(lootAnimPrefab, {sheet.Self()});
  celebration.SetPosition(where);
  celebration.DestroyAfter(kCelebrationSeconds);
  PlayInterfaceSound("loot");
}

}  // namespace tharn
