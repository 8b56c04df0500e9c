// Mono sound in memory, and what the bake does to it: cut, resample, filter, mix and measure.
#pragma once

#include <filesystem>
#include <vector>

namespace tharn::bake {

inline constexpr int kSampleRate = 44100;

// Samples in -1..1 at kSampleRate.
using Wave = std::vector<float>;

float Seconds(const Wave& wave);
float DecibelsToGain(float decibels);

// Decodes `length` seconds (0: the rest) from second `from` on. Throws when the file is unreadable.
Wave ReadOgg(const std::filesystem::path& file, float from = 0, float length = 0);
float OggSeconds(const std::filesystem::path& file);
void WriteWav(const Wave& wave, const std::filesystem::path& file);

// A struck chime at a MIDI note (69 is concert A) that rings for `seconds`.
Wave Chime(float note, float seconds);
// Rushing air that swells and dies while its pitch glides between two frequencies.
Wave Wind(float fromHertz, float toHertz, float seconds);

// Plays the wave `pitch` times as fast.
Wave Repitch(const Wave& wave, float pitch);
void LowPass(Wave& wave, float hertz);
void HighPass(Wave& wave, float hertz);
void Fade(Wave& wave, float inSeconds, float outSeconds);
void Amplify(Wave& wave, float gain);
void MixInto(Wave& mix, const Wave& wave, float atSeconds, float gain);
// Drops the silence at both ends, so that a hit is heard in the frame that plays it.
void TrimSilence(Wave& wave);

float Peak(const Wave& wave);
// Loudness of the loudest 200 ms, in decibels below full scale and weighted as the ear hears.
float Loudness(const Wave& wave);
// Brings the wave to a loudness, rounding off the peaks that would otherwise clip.
void Level(Wave& wave, float loudness);

}  // namespace tharn::bake
