#include "engine/audio/mixer.h"

#include "base/lists.h"
#include "engine/audio/sound_source.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

// The game sets its volumes low (music near 0.03), so the mix is lifted as a whole.
constexpr float kMasterGain = 8;
constexpr size_t kMaxVoices = 48;
// A gain takes about 5 ms to change, which is too slow to click and too quick to hear.
constexpr float kGainEasing = 0.005f;
constexpr float kSilence = 1e-4f;

// Leaves ordinary levels alone and bends peaks so that they stay within full scale.
float Limit(float value) {
  constexpr float kKnee = 0.6f;
  const float excess = std::abs(value) - kKnee;
  if (excess <= 0) return value;
  return std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), value);
}

}  // namespace

void Mixer::Follow(World& world) {
  const float master = world.Use<Sound>().masterVolume * kMasterGain;
  const std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) voice.wanted = false;

  for (const Component* component : world.IndexOf<SoundSource>()) {
    const auto& source = static_cast<const SoundSource&>(*component);
    for (const SoundSource::Take& take : source.Takes()) {
      const float gain = source.mute ? 0 : source.volume * take.volume * take.clip->gain * master;
      Voice* voice = FindIf(voices_, [&](const Voice& v) { return v.take == take.number; });
      if (!voice) {
        if (voices_.size() >= kMaxVoices && !source.loop) continue;
        voice = &voices_.emplace_back(
            Voice{.take = take.number, .stream = cache_.Open(*take.clip), .gain = gain});
        // A take is a frame old when it is first seen here; a new one still gets its attack.
        if (voice->stream && take.time > 0.1) voice->stream->Seek(take.time);
      }
      voice->wanted = true;
      voice->loop = source.loop && !take.isOneShot;
      voice->pitch = Clamp(source.pitch, 0, 8);
      voice->targetGain = gain;
    }
  }

  for (Voice& voice : voices_) {
    if (!voice.wanted) voice.targetGain = 0;
  }
  std::erase_if(voices_,
                [](const Voice& v) { return !v.wanted && (!v.stream || v.gain < kSilence); });
}

void Mixer::Mix(std::span<StereoSample> out) {
  std::fill(out.begin(), out.end(), StereoSample{});
  const std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    if (voice.stream) voice.MixInto(out);
  }
  for (StereoSample& sample : out) sample = {Limit(sample.left), Limit(sample.right)};
}

bool Mixer::Voice::Advance() {
  previous = next;
  if (stream->Next(next)) return true;
  if (loop) stream->Seek(0);
  return loop && stream->Next(next);
}

void Mixer::Voice::MixInto(std::span<StereoSample> out) {
  const double step = static_cast<double>(pitch) * stream->Rate() / kRate;
  for (StereoSample& sample : out) {
    for (; phase >= 1; phase -= 1) {
      if (!Advance()) return stream.reset();
    }
    gain += (targetGain - gain) * kGainEasing;
    sample.left += gain * Lerp(previous.left, next.left, static_cast<float>(phase));
    sample.right += gain * Lerp(previous.right, next.right, static_cast<float>(phase));
    phase += step;
  }
}

}  // namespace tharn
