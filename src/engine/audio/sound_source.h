// Plays one clip at a time, and any number of one-shots over it. It keeps time by the world's
// real clock, so it behaves the same with or without a sound device.
#pragma once

#include <optional>
#include <vector>

#include "base/signal.h"
#include "engine/audio/sound_library.h"
#include "engine/scene/component.h"

namespace tharn {

// What a world's sources share.
struct Sound {
  float masterVolume = 1;
  uint64_t nextTake = 1;
  // For every clip that starts, heard or not.
  Signal<const SoundClip&> started;
};

class SoundSource : public Component {
 public:
  // One run through a clip. Seeking begins a new take.
  struct Take {
    uint64_t number;
    const SoundClip* clip;
    double time;  // seconds into the clip
    float volume;
    bool isOneShot;
  };

  const SoundClip* clip = nullptr;
  bool loop = false;
  bool mute = false;
  bool playOnShow = false;
  float volume = 0.08f;  // suits an effect; the whole mix is lifted so that 0.12 is full scale
  float pitch = 1;

  // Starts `clip` over, or where a Seek made while it was stopped put it. Hiding stops everything.
  void Play();
  void PlayOneShot(const SoundClip* shot, float volumeScale = 1);
  void Stop();
  // Resume goes on where Pause left off, unless the source was played or stopped in between.
  void Pause();
  void Resume();
  bool IsPlaying() const { return !takes_.empty(); }
  // Seconds into `clip`.
  float Time() const;
  void Seek(float seconds);

  const std::vector<Take>& Takes() const { return takes_; }

  void OnShow() override;
  void OnLateFrame() override;
  void OnHide() override { Stop(); }

 private:
  void Begin(const SoundClip* what, float from, float volumeScale, bool isOneShot);

  std::vector<Take> takes_;
  float startAt_ = 0;
  std::optional<float> pausedAt_;
};

}  // namespace tharn
