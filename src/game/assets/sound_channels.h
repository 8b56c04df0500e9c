// The channels of the sound hub. Each plays one clip at a time, by its name in SkinLoader::SoundNames.
#pragma once

#include <string>
#include <string_view>

#include "base/signal.h"
#include "engine/scene/component.h"

namespace tharn {

class SoundSource;

class Sound_General : public Component {
 public:
  // Cuts off what the channel was playing. An unknown name is logged and changes nothing.
  void QuickPlay(std::string_view soundName);
  void Mute();
  void Unmute();

  // These run on game time. A fade replaces one of its own direction only.

  // Stops the source at silence, and leaves the old volume for the next track.
  void SlowOff(float seconds);
  // A `targetVolume` of -1 stands for `baseVolume`.
  void SlowOn(float seconds, float targetVolume, float startVolume);
  // Moves by 1 every `secondsPerUnit`; 0 sets the pitch at once.
  void ChangePitch(float pitch, float secondsPerUnit);

  Ref<SoundSource> audioSource;
  float baseVolume = 0;
  // Music has been started, and neither faded out nor paused since.
  bool startedPlayingMusic = false;

 protected:
  virtual void OnFadeOut() {}

  RoutineHandle fadeOut_;

 private:
  Routine FadeOutCo(float seconds);
  Routine FadeInCo(float seconds, float targetVolume);
  Routine ChangePitchCo(float pitch, float secondsPerUnit);

  RoutineHandle fadeIn_;
};

class Sound_MusicManager : public Sound_General {
 public:
  // Leaves the menu's track alone when it is playing already.
  void PlayMenuMusic();
  // Loops the track after `delay` seconds. Any name that is no track's, such as "random", starts a
  // chain of guardian tracks in which none follows itself.
  void FightMusic(std::string_view musicName, float delay, float pitch);
  // Loops the track from a random position, fading it in, in place of any fade-out.
  void PlayAtRandomTime(std::string_view music);

  // For the game's pause. Only with `restartMusic` does the chain of guardian tracks go on.
  void Pause();
  void Resume(bool restartMusic);

  // Start and stop the watcher that plays the next guardian track when one has ended.
  void StartPlayingRandomMusics();
  void StopPlayingRandomMusics() { watcher_.Stop(); }

  bool isRandomMusic = false;

 private:
  void OnFadeOut() override { StopPlayingRandomMusics(); }
  void PickRandomMusic();
  void PlayMusic();
  Routine WatchRandomMusicCo();

  std::string lastPlayedMusic_;
  RoutineHandle watcher_;
};

class Sound_UiManager : public Sound_General {
 public:
  void PlayLootSound() { QuickPlay("loot"); }
};

// Plays nothing itself: skills have sources of their own.
class Sound_SkillsManager : public Sound_General {
 public:
  void MuteAC() { autocastsMuted.Emit(true); }
  void UnmuteAC() { autocastsMuted.Emit(false); }

  // The battle HUD passes this on to `isMuted` of the local player's autocast skills.
  Signal<bool> autocastsMuted;
};

}  // namespace tharn
