// A minor enemy. Created by the master as the room object "Demon" with {kind, tier, elite}.
#pragma once

#include "game/units/character.h"

namespace tharn {

class Demon : public Character {
 public:
  bool IsDemon() const override { return true; }

  int tier = 1;
  int elite = 1;

  void OnCreate() override;
  void OnFrame() override;
  void DeclareCalls(rooms::CallTable& calls) const override;

  void StartingSkills() override;
  // The nearest player.
  void ChooseTar() override;
  void IsDefeated();

 private:
  void SetUp() override;
  void Fall();
  void Reward();
  void RefillWave();

  bool defeatAnnounced_ = false;  // a new master must not leave a fallen one unreported
};

}  // namespace tharn
