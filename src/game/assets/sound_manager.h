// The sound hub: the music, interface and skills channels, muted as the preferences say.
//
//   SoundManager::Instance().ui->QuickPlay("coins");
#pragma once

#include <string_view>

#include "game/assets/sound_channels.h"

namespace tharn {

class SoundManager {
 public:
  // A service of the world, made on first use and kept across scenes.
  static SoundManager& Instance();
  explicit SoundManager(World& world);

  // What the preferences say of "Music", "UI", "Autocasts" or "All".
  static bool IsStoredAsMuted(std::string_view variation);

  // Applies those four preferences.
  void Reset();
  void MuteAll();
  void UnmuteAll();

  Ref<Sound_MusicManager> music;
  Ref<Sound_UiManager> ui;
  Ref<Sound_SkillsManager> skills;
};

}  // namespace tharn
