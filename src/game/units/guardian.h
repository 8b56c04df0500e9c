// A boss. Created by the master as the room object "Guardian" with {name, tier}.
#pragma once

#include "game/units/character.h"

namespace tharn {

class Label;

class Guardian : public Character {
 public:
  bool IsGuardian() const override { return true; }

  int tier = 1;
  Ref<Label> tierText;  // its parent is the badge

  // Vulpyro is never beaten: it rises again, one tier stronger.
  bool IsImmortal() const { return type == "Vulpyro"; }

  void OnCreate() override;
  void OnFrame() override;
  void DeclareCalls(rooms::CallTable& calls) const override;

  void StartingSkills() override;
  void SetMaxHealth(int maximum);
  void IsDefeated();

 private:
  bool MaySetUp() const override;
  void SetUp() override;
  void TakeSize();
  void ShowTier(bool shown);
  void Fall();
  void Rebirth();
  void CountKill();
  void CloseSurvivorStage();

  bool defeatAnnounced_ = false;  // a new master must not leave a fallen one unreported
};

}  // namespace tharn
