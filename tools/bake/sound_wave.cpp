/*
 * Decodes, synthesises, filters and measures mono waves held as plain vectors of samples. ReadOgg
 * brings a file to the common sample rate through Repitch, so the rest can assume kSampleRate.
 * LowPass is the base of HighPass, which Loudness uses to weight what it measures, and Level
 * repeats that measurement to find its gain. Waves may exceed full scale while they are mixed;
 * Level bends the peaks back and WriteWav clamps what is left.
 */
#include "bake/sound_wave.h"

#include <fmt/format.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

namespace tharn::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Rounds down, so 0.002 s is 88 samples, not 88.2. The time must not be negative.
size_t Samples(float seconds) { return static_cast<size_t>(seconds * kSampleRate); }

// Owns the decoder's state. Copying is forbidden because two copies would both clear the same
// memory.
class OggFile {
 public:
  explicit OggFile(const std::filesystem::path& path) {
    if (ov_fopen(path.c_str(), &file_) != 0) {
      throw std::runtime_error(fmt::format("cannot read the sound {}", path.string()));
    }
  }
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;
  ~OggFile() { ov_clear(&file_); }

  OggVorbis_File* Get() { return &file_; }

 private:
  OggVorbis_File file_{};
};

// Lowest byte first: 44100 is 0xAC44 and becomes 44 AC 00 00 in four bytes. Higher bytes are
// dropped, so a negative sample cast to unsigned keeps its two's complement form in two bytes.
void WriteLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// Leaves quiet samples alone and bends loud ones towards a ceiling just below full scale.
float Limit(float sample) {
  constexpr float kKnee = 0.6f;
  constexpr float kRoom = 0.95f - kKnee;
  // The curve leaves the knee with slope 1, so there is no kink. A sample of 1.0 has an excess of
  // 0.4 and becomes 0.6 + 0.35 * tanh(0.4 / 0.35), about 0.885.
  const float excess = std::abs(sample) - kKnee;
  return excess <= 0 ? sample : std::copysign(kKnee + kRoom * std::tanh(excess / kRoom), sample);
}

}  // namespace

float Seconds(const Wave& wave) { return static_cast<float>(wave.size()) / kSampleRate; }

// For amplitudes, hence 20 and not 10: -20 dB is a gain of 0.1.
float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20); }

Wave ReadOgg(const std::filesystem::path& file, float from, float length) {
  OggFile ogg(file);
  const vorbis_info& info = *ov_info(ogg.Get(), -1);
  const auto rate = static_cast<float>(info.rate);
  if (from > 0 && ov_time_seek(ogg.Get(), from) != 0) {
    throw std::runtime_error(fmt::format("{} is shorter than {} s", file.string(), from));
  }
  // Counted at the file's own rate, since resampling comes last.
  const size_t wanted = length > 0 ? static_cast<size_t>(length * rate) : SIZE_MAX;
  Wave wave;
  while (wave.size() < wanted) {
    float** channels = nullptr;
    const long count = ov_read_float(ogg.Get(), &channels, 4096, nullptr);
    // Zero is the end of the file and a negative count a decoding error; either way, what was read
    // so far is kept.
    if (count <= 0) break;
    for (long i = 0; i < count && wave.size() < wanted; ++i) {
      float sum = 0;
      for (int channel = 0; channel < info.channels; ++channel) sum += channels[channel][i];
      wave.push_back(sum / static_cast<float>(info.channels));
    }
  }
  // A 22050 Hz file gets pitch 0.5, which doubles its number of samples and so keeps its duration.
  return Repitch(wave, rate / kSampleRate);
}

float OggSeconds(const std::filesystem::path& file) {
  return static_cast<float>(ov_time_total(OggFile(file).Get(), -1));
}

void WriteWav(const Wave& wave, const std::filesystem::path& file) {
  const auto dataBytes = static_cast<uint32_t>(wave.size() * 2);
  std::string out = "RIFF";
  // The size of what follows this field: 4 bytes of "WAVE", 24 of format block, 8 of data header,
  // then the samples.
  WriteLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  WriteLittleEndian(out, 16, 4);  // size of the format block
  WriteLittleEndian(out, 1, 2);   // plain PCM
  WriteLittleEndian(out, 1, 2);   // channels
  WriteLittleEndian(out, kSampleRate, 4);
  WriteLittleEndian(out, kSampleRate * 2, 4);  // bytes a second
  WriteLittleEndian(out, 2, 2);                // bytes a frame
  WriteLittleEndian(out, 16, 2);               // bits a sample
  out += "data";
  WriteLittleEndian(out, dataBytes, 4);
  for (const float sample : wave) {
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX);
    WriteLittleEndian(out, static_cast<uint32_t>(value), 2);
  }
  // Without the flush, a failed write could go unnoticed until the stream is destroyed, after the
  // test.
  if (!(std::ofstream(file, std::ios::binary) << out << std::flush)) {
    throw std::runtime_error(fmt::format("cannot write {}", file.string()));
  }
}

Wave Chime(float note, float seconds) {
  struct Partial {
    float ratio, gain, decay;
  };
  // The high partials die first; the detuned twin of the fundamental makes it shimmer.
  constexpr Partial kPartials[] = {
      {1, 1, 6}, {1.004f, 0.35f, 6}, {2, 0.4f, 9}, {3.01f, 0.16f, 14}, {4.17f, 0.1f, 24}};
  const float hertz = 440 * std::exp2((note - 69) / 12);
  Wave wave(Samples(seconds));
  for (size_t i = 0; i < wave.size(); ++i) {
    const float time = static_cast<float>(i) / kSampleRate;
    for (const auto [ratio, gain, decay] : kPartials) {
      // Decay is relative to the length, so the fundamental has fallen to exp(-6), about 0.0025,
      // at the end of a chime of any length.
      wave[i] += gain * std::exp(-decay * time / seconds) * std::sin(2 * kPi * hertz * ratio * time);
    }
  }
  Fade(wave, 0.002f, 0.02f);
  return wave;
}

Wave Wind(float fromHertz, float toHertz, float seconds) {
  constexpr float kDamping = 0.45f;
  // The default seed gives the same noise on each call, so a bake can be repeated exactly.
  std::minstd_rand noise;
  Wave wave(Samples(seconds));
  float low = 0;
  float band = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float progress = static_cast<float>(i) / static_cast<float>(wave.size());
    // Glides by equal ratios, as pitch is heard: from 200 to 800 Hz it passes 400 halfway. Both
    // frequencies must be above 0.
    const float hertz = fromHertz * std::pow(toHertz / fromHertz, progress);
    const float tuning = 2 * std::sin(kPi * hertz / kSampleRate);
    const float white = static_cast<float>(noise() % 2001) / 1000 - 1;
    // A resonant filter in two steps: low and band carry over from sample to sample, and band
    // needs the low just updated.
    low += tuning * band;
    band += tuning * (white - low - kDamping * band);
    // The power moves the peak of the swell to about 37% of the way, so the wind rises faster than
    // it dies.
    const float swell = std::sin(kPi * std::pow(progress, 0.7f));
    wave[i] = band * swell * swell;
  }
  return wave;
}

Wave Repitch(const Wave& wave, float pitch) {
  if (pitch == 1 || wave.empty()) return wave;
  // This length keeps left + 1 inside the wave. Five samples at pitch 0.5 give eight, the last at
  // position 3.5. The pitch must be above 0.
  Wave result(static_cast<size_t>(static_cast<double>(wave.size() - 1) / pitch));
  for (size_t i = 0; i < result.size(); ++i) {
    const double position = static_cast<double>(i) * pitch;
    const auto left = static_cast<size_t>(position);
    result[i] = std::lerp(wave[left], wave[left + 1], static_cast<float>(position - left));
  }
  return result;
}

void LowPass(Wave& wave, float hertz) {
  const float rate = 1 - std::exp(-2 * kPi * hertz / kSampleRate);
  float level = 0;
  for (float& sample : wave) sample = level += rate * (sample - level);
}

void HighPass(Wave& wave, float hertz) {
  // Subtracts the low-passed copy, so what LowPass would keep is what disappears.
  Wave low = wave;
  LowPass(low, hertz);
  MixInto(wave, low, 0, -1);
}

void Fade(Wave& wave, float inSeconds, float outSeconds) {
  const size_t in = std::min(Samples(inSeconds), wave.size());
  const size_t out = std::min(Samples(outSeconds), wave.size());
  // A fade of zero samples skips its loop and so never divides by zero. In a short wave the two
  // ramps may overlap and multiply.
  for (size_t i = 0; i < in; ++i) wave[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) {
    wave[wave.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

void Amplify(Wave& wave, float gain) {
  for (float& sample : wave) sample *= gain;
}

void MixInto(Wave& mix, const Wave& wave, float atSeconds, float gain) {
  const size_t start = Samples(atSeconds);
  // Grows the mix with silence where needed and never shortens it.
  mix.resize(std::max(mix.size(), start + wave.size()));
  for (size_t i = 0; i < wave.size(); ++i) mix[start + i] += wave[i] * gain;
}

void TrimSilence(Wave& wave) {
  const auto louderThan = [peak = Peak(wave)](float decibels) {
    return [floor = peak * DecibelsToGain(decibels)](float s) { return std::abs(s) > floor; };
  };
  // Thresholds are relative to the peak. The tail's is lower, so a sound may ring out, while the
  // start is cut close. A wave of zeros ends up empty.
  wave.erase(std::find_if(wave.rbegin(), wave.rend(), louderThan(-50)).base(), wave.end());
  wave.erase(wave.begin(), std::ranges::find_if(wave, louderThan(-36)));
}

float Peak(const Wave& wave) {
  float peak = 0;
  for (const float sample : wave) peak = std::max(peak, std::abs(sample));
  return peak;
}

float Loudness(const Wave& wave) {
  // The ear discounts rumble and favours the highs by about 4 dB.
  Wave heard = wave;
  HighPass(heard, 80);
  Wave highs = heard;
  HighPass(highs, 1500);
  MixInto(heard, highs, 0, 0.6f);

  const size_t window = Samples(0.2f);
  double energy = 0;
  // Keeps the logarithm finite for a silent or empty wave.
  double loudest = 1e-9;
  for (size_t i = 0; i < heard.size(); ++i) {
    energy += heard[i] * heard[i];
    // Sliding sum of squares: the sample that leaves the window is taken off again. A wave shorter
    // than the window is still divided by all of it, so short sounds measure quieter.
    if (i >= window) energy -= heard[i - window] * heard[i - window];
    loudest = std::max(loudest, energy);
  }
  return static_cast<float>(10 * std::log10(loudest / static_cast<double>(window)));
}

void Level(Wave& wave, float loudness) {
  const Wave source = wave;
  float gain = 1;
  // Limiting takes a little loudness back, so close in on the target.
  for (int attempt = 0; attempt < 3; ++attempt) {
    gain *= DecibelsToGain(loudness - Loudness(wave));
    // Starts from the untouched source with the total gain, so limiting is not applied on top of
    // earlier limiting.
    std::ranges::transform(source, wave.begin(), [gain](float s) { return Limit(s * gain); });
  }
}

}  // namespace tharn::bake
