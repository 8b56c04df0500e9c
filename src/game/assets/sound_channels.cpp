/*
 * Plays, fades and pauses the clips of a channel through its one source. Fades and pitch slides
 * are routines that nudge the source every frame. Looping music needs no further care, while
 * random music is kept going by a watcher that polls for silence. `startedPlayingMusic` is cleared
 * for a fade-out, a delay or a pause, so that the watcher doesn't take that silence for the end of
 * a track.
 */
#include "game/assets/sound_channels.h"

#include <cmath>

#include "base/log.h"
#include "engine/audio/sound_source.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst_looks.h"

namespace tharn {
namespace {

constexpr std::string_view kMenuMusic = "BGM00hero";
constexpr std::string_view kBossMusic = "IGM_Boss";
constexpr float kBossExtraVolume = 0.17f;
constexpr float kResultsFadeIn = 2.5f;
constexpr float kWatchInterval = 2;

// Null for an unknown name: QuickPlay and PlayAtRandomTime then warn and leave the channel alone,
// while FightMusic turns to random tracks.
const SoundClip* ClipNamed(std::string_view name) { return SkinLoader::Instance().Clip(name); }

}  // namespace

void Sound_General::QuickPlay(std::string_view soundName) {
  const SoundClip* clip = ClipNamed(soundName);
  if (!clip) {
    Log::Warning("Wanted to play quick sound but not found: {}", soundName);
    return;
  }
  audioSource->clip = clip;
  audioSource->Play();
}

void Sound_General::Mute() { audioSource->mute = true; }
void Sound_General::Unmute() { audioSource->mute = false; }

void Sound_General::SlowOff(float seconds) {
  fadeOut_.Stop();
  startedPlayingMusic = false;
  OnFadeOut();
  fadeOut_ = StartRoutine(FadeOutCo(seconds));
}

Routine Sound_General::FadeOutCo(float seconds) {
  const float startVolume = audioSource->volume;
  while (seconds > 0 && audioSource->volume > 0) {
    // The step is a share of the starting volume, so the fall is linear: from 0.032 over 2
    // seconds, it is at 0.016 after one.
    audioSource->volume = std::max(0.0f, audioSource->volume - startVolume * DeltaTime() / seconds);
    co_await NextFrame();
  }
  audioSource->loop = false;
  audioSource->Stop();
  // Restored only after the stop, or the track would be heard at its old volume again.
  audioSource->volume = startVolume;
}

void Sound_General::SlowOn(float seconds, float targetVolume, float startVolume) {
  fadeIn_.Stop();
  audioSource->volume = startVolume;
  fadeIn_ = StartRoutine(FadeInCo(seconds, targetVolume == -1 ? baseVolume : targetVolume));
}

Routine Sound_General::FadeInCo(float seconds, float targetVolume) {
  // The pace suits a rise from 0, so a start at half the target takes half of `seconds`.
  while (seconds > 0 && audioSource->volume < targetVolume) {
    audioSource->volume += targetVolume * DeltaTime() / seconds;
    co_await NextFrame();
  }
  audioSource->volume = targetVolume;
}

void Sound_General::ChangePitch(float pitch, float secondsPerUnit) {
  StartRoutine(ChangePitchCo(pitch, secondsPerUnit));
}

Routine Sound_General::ChangePitchCo(float pitch, float secondsPerUnit) {
  while (secondsPerUnit > 0) {
    const float remaining = pitch - audioSource->pitch;
    const float step = DeltaTime() / secondsPerUnit;
    // Ends within one step of the goal, so the pitch can't swing around it. From 1 to 1.5 at 2
    // seconds per unit takes one second.
    if (std::abs(remaining) <= step) break;
    audioSource->pitch += std::copysign(step, remaining);
    co_await NextFrame();
  }
  audioSource->pitch = pitch;
}

void Sound_MusicManager::PlayMenuMusic() {
  // A track that is fading out still plays, but SlowOff has cleared the flag, so it is started
  // afresh instead of being left to die away.
  if (startedPlayingMusic && audioSource->IsPlaying() && audioSource->clip == ClipNamed(kMenuMusic)) return;
  FightMusic(kMenuMusic, 0, 1);
}

void Sound_MusicManager::FightMusic(std::string_view musicName, float delay, float pitch) {
  fadeOut_.Stop();
  audioSource->Stop();
  // Or the watcher would take the silence of the delay for the end of a track.
  startedPlayingMusic = false;
  audioSource->pitch = pitch;
  audioSource->volume = baseVolume + (musicName == kBossMusic ? kBossExtraVolume : 0);
  audioSource->clip = ClipNamed(musicName);
  isRandomMusic = audioSource->clip == nullptr;
  // The watcher waits for the source to stop, which a looping track doesn't do by itself.
  audioSource->loop = !isRandomMusic;
  if (isRandomMusic) {
    PickRandomMusic();
    StartPlayingRandomMusics();
  }
  CallLater("PlayMusic", delay, [this] { PlayMusic(); });
}

void Sound_MusicManager::PlayAtRandomTime(std::string_view music) {
  const SoundClip* clip = ClipNamed(music);
  if (!clip) {
    Log::Warning("There is no music \"{}\"", music);
    return;
  }
  // The fight's fade-out may still be running when the results come, and would hold this one down
  // and then stop it.
  fadeOut_.Stop();
  audioSource->Stop();
  audioSource->loop = true;
  audioSource->clip = clip;
  audioSource->Seek(Rng().Float(0, clip->seconds));
  SlowOn(kResultsFadeIn, -1, 0);
  PlayMusic();
}

void Sound_MusicManager::Pause() {
  audioSource->Pause();
  startedPlayingMusic = false;
}

void Sound_MusicManager::Resume(bool restartMusic) {
  audioSource->Resume();
  if (restartMusic) startedPlayingMusic = true;
}

void Sound_MusicManager::StartPlayingRandomMusics() {
  watcher_.Stop();
  watcher_ = StartRoutine(WatchRandomMusicCo());
}

void Sound_MusicManager::PickRandomMusic() {
  std::vector candidates(Cst::GUARDIAN_MUSICS.begin(), Cst::GUARDIAN_MUSICS.end());
  // With A, B and C to choose from and B played last, the draw is between A and C. The list needs
  // at least two tracks, or this could leave nothing to pick.
  std::erase(candidates, lastPlayedMusic_);
  lastPlayedMusic_ = Rng().Pick(candidates);
  audioSource->clip = ClipNamed(lastPlayedMusic_);
}

void Sound_MusicManager::PlayMusic() {
  audioSource->Play();
  startedPlayingMusic = true;
}

Routine Sound_MusicManager::WatchRandomMusicCo() {
  while (true) {
    if (!audioSource->IsPlaying() && isRandomMusic && startedPlayingMusic) {
      Log::Info("starting random music");
      PickRandomMusic();
      audioSource->Play();
    }
    co_await GameSeconds(kWatchInterval);
  }
}

}  // namespace tharn
