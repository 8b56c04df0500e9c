// A player's small companion, which fights by itself on its owner's client.
#pragma once

#include "game/units/character.h"

namespace tharn {

struct PetData;

class Pet : public Character {
 public:
  bool IsPet() const override { return true; }

  int tier = 1;
  int level = 1;
  bool hungry = false;

  // What a "Pet" is created with.
  static rooms::Values CreationData(const PetData& pet, int ownerViewId);

  void OnCreate() override;
  void OnFrame() override;
  void DeclareCalls(rooms::CallTable& calls) const override;

  void StartingSkills() override;
  void SetMaxHealth(int maximum);
  void IsDefeated();

 private:
  void SetUp() override;
  void OnStartPlaying() override;
};

}  // namespace tharn
