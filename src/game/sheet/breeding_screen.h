// The panel of the sheet where two pets are put together, with the odds of their egg's tier.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class ItemIcon;
class Label;
struct PetData;

class BreedingScreen : public Component {
 public:
  // Wired by the scene.
  std::array<Ref<Object>, 2> places;
  Ref<Label> breedingOdds;
  Template petIconPrefab, lootAnimPrefab;

  // Shows it with both places empty, unless it is open.
  void Open();
  // A pet that was in the other place leaves it.
  void Put(const PetData& pet, Object& place);
  // Does nothing without two pets. The celebration is shown at `where`.
  void Breed(Vec3 where);

 private:
  void Empty();
  void ShowOdds();

  std::array<Ref<ItemIcon>, 2> parents_;
};

}  // namespace tharn
