/*
 * Keeps a list of running takes and moves them on in time without producing any samples. At most
 * one is the main take, since Play removes the old one first; one-shots run beside it. The mixer
 * matches its voices to takes by number.
 */
#include "engine/audio/sound_source.h"

#include "base/lists.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

bool IsMain(const SoundSource::Take& take) { return !take.isOneShot; }

}  // namespace

void SoundSource::Begin(const SoundClip* what, float from, float volumeScale, bool isOneShot) {
  if (!what || !IsShown() || !IsEnabled()) return;
  Sound& sound = GetWorld().Use<Sound>();
  takes_.push_back({sound.nextTake++, what, Clamp(from, 0, what->seconds), volumeScale, isOneShot});
  sound.started.Emit(*what);
}

void SoundSource::Play() {
  pausedAt_.reset();
  std::erase_if(takes_, IsMain);
  // The stored start is used up here even if Begin turns the clip down because the source is
  // hidden or disabled.
  Begin(clip, std::exchange(startAt_, 0), 1, false);
}

void SoundSource::PlayOneShot(const SoundClip* shot, float volumeScale) {
  Begin(shot, 0, volumeScale, true);
}

void SoundSource::Stop() {
  takes_.clear();
  startAt_ = 0;
  pausedAt_.reset();
}

void SoundSource::Pause() {
  // The time has to be read before the take is removed. Without a main take, an earlier pause
  // keeps its place.
  if (FindIf(takes_, IsMain)) pausedAt_ = Time();
  std::erase_if(takes_, IsMain);
}

void SoundSource::Resume() {
  if (!pausedAt_) return;
  startAt_ = *pausedAt_;
  Play();
}

float SoundSource::Time() const {
  const Take* main = FindIf(takes_, IsMain);
  return main ? static_cast<float>(main->time) : startAt_;
}

void SoundSource::Seek(float seconds) {
  if (Take* main = FindIf(takes_, IsMain)) {
    // A new number makes the mixer fade out the old voice and open another at the new place.
    main->number = GetWorld().Use<Sound>().nextTake++;
    main->time = Clamp(seconds, 0, main->clip->seconds);
  } else {
    startAt_ = seconds;
  }
}

void SoundSource::OnShow() {
  if (playOnShow) Play();
}

void SoundSource::OnLateFrame() {
  for (Take& take : takes_) {
    take.time += RealDeltaTime() * std::max(pitch, 0.f);
    if (loop && IsMain(take) && take.clip->seconds > 0) {
      // Wraps before the removal below, so a loop goes on: 2.3 s into a 2 s clip becomes 0.3 s.
      take.time = std::fmod(take.time, take.clip->seconds);
    }
  }
  std::erase_if(takes_, [](const Take& take) { return take.time >= take.clip->seconds; });
}

}  // namespace tharn
