/*
 * Bakes the sounds of a manifest into one folder with an index, sounds.json. An effect is mixed
 * from layers, levelled and written as WAV, so its loudness is in the samples and its gain stays
 * 1. A music track is copied as it is, and its loudness correction goes into the index as a gain.
 * BakeAll handles both kinds in one parallel loop, with music first in the list.
 */
#include "bake/sounds.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "bake/cache.h"
#include "bake/parallel.h"
#include "bake/sound_wave.h"

namespace tharn::bake {
namespace {

namespace fs = std::filesystem;

// The loudness that a "level" of 0 stands for.
constexpr float kEffectLoudness = -14;
constexpr float kMusicLoudness = -14;

struct Clip {
  std::string file;
  float seconds = 0;
  float gain = 1;
};

// "door-open" becomes "door_open". Names of the same kind must still differ after this, or their
// clips would share a file. The unsigned char matters, as isalnum is undefined for negative
// values.
std::string FileStem(std::string name) {
  std::ranges::replace_if(name, [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
  return name;
}

// If a layer has several sources, "wind" goes before "chime" and "chime" before "file". Chime
// notes start "step" seconds apart, or together as a chord without it.
Wave LayerSource(const Node& layer, const fs::path& package) {
  if (const Node wind = layer["wind"])
    return Wind(wind.Pair().x, wind.Pair().y, layer["length"].Number());
  if (const Node notes = layer["chime"]) {
    Wave wave;
    float at = 0;
    for (const Node& note : notes.Items()) {
      MixInto(wave, Chime(note.Number(), layer["length"].Number()), at, 1);
      at += layer["step"].Number(0);
    }
    return wave;
  }
  const float length = layer["length"].Number(0);
  Wave wave =
      ReadOgg(package / "soundfx" / (layer["file"].Text() + ".ogg"), layer["from"].Number(0));
  TrimSilence(wave);
  // Measured after trimming, so "length" counts from the first audible sample. The fade over the
  // last half hides the cut.
  if (length > 0 && length < Seconds(wave)) {
    wave.resize(size_t(length * kSampleRate));
    Fade(wave, 0, length / 2);
  }
  return wave;
}

// Every layer starts out equally loud, so its "gain" means the same whatever it was made from.
void MixLayer(Wave& mix, const Node& layer, const fs::path& package) {
  Wave wave = LayerSource(layer, package);
  if (layer["reverse"].Flag()) std::ranges::reverse(wave);
  if (layer["lowPass"]) LowPass(wave, layer["lowPass"].Number());
  if (layer["highPass"]) HighPass(wave, layer["highPass"].Number());
  // Comes after reversing and filtering, since either can leave a start or end that clicks.
  Fade(wave, layer["fadeIn"].Number(0.001f), 0.005f);
  // A layer measured at -20 dB with a "gain" of -6 is raised by 14 dB.
  const float gain = DecibelsToGain(layer["gain"].Number(0) - Loudness(wave));
  for (int copy = 0; copy < layer["repeat"].Whole(1); ++copy) {
    // "rise" is in semitones per copy: with 2, three copies play at 1, 1.122 and 1.26 times the
    // pitch, each a little shorter than the last.
    const float pitch = layer["pitch"].Number(1) * std::exp2(copy * layer["rise"].Number(0) / 12);
    MixInto(mix, Repitch(wave, pitch), layer["at"].Number(0) + copy * layer["step"].Number(0),
            gain);
  }
}

Clip BakeEffect(const std::string& name, const Node& effect, const fs::path& package,
                const fs::path& folder) {
  Wave mix;
  for (const Node& layer : effect["layers"].Items()) MixLayer(mix, layer, package);
  HighPass(mix, 25);
  // Also drops silence before the earliest layer, so "at" places layers relative to each other,
  // not to the start of the clip.
  TrimSilence(mix);
  Fade(mix, 0.001f, 0.01f);
  Level(mix, kEffectLoudness + effect["level"].Number(0));
  const Clip clip{FileStem(name) + ".wav", Seconds(mix)};
  WriteWav(mix, folder / clip.file);
  return clip;
}

// Encoding the music anew would take most of the bake's time and lose quality, so a track is
// copied, and the mixer applies the gain that excerpts from all over it call for.
Clip BakeMusic(const std::string& name, const Node& music, const fs::path& package,
               const fs::path& folder) {
  constexpr int kExcerpts = 32;
  const fs::path source = package / "music" / (music["file"].Text() + ".ogg");
  Clip clip{FileStem(name) + ".ogg", OggSeconds(source)};
  float power = 0;
  for (int excerpt = 0; excerpt < kExcerpts; ++excerpt) {
    const float loudness = Loudness(ReadOgg(source, clip.seconds * excerpt / kExcerpts, 1));
    // Averages power, not decibels, so loud passages weigh more: equal parts at -10 and -20 dB
    // average about -12.6, not -15.
    power += std::pow(DecibelsToGain(loudness), 2.0f) / kExcerpts;
  }
  clip.gain = DecibelsToGain(kMusicLoudness + music["level"].Number(0)) / std::sqrt(power);
  // Throws if the target exists, so the folder must not already hold this track.
  fs::copy_file(source, folder / clip.file);
  return clip;
}

void BakeAll(const Node& manifest, const fs::path& package, const fs::path& folder) {
  fs::create_directories(folder);
  Node::Parameters sounds = manifest["music"].Members();
  const size_t musicCount = sounds.size();
  for (const auto& effect : manifest["effects"].Members()) sounds.push_back(effect);

  // Sized beforehand so that each task writes its own slot, and the index keeps the list's order
  // whichever task ends first.
  std::vector<std::string> entries(sounds.size());
  ParallelFor(sounds.size(), [&](size_t index) {
    const auto& [name, sound] = sounds[index];
    try {
      const Clip clip = (index < musicCount ? BakeMusic : BakeEffect)(name, sound, package, folder);
      entries[index] = fmt::format(R"("{}":{{"file":"{}","seconds":{:.3f},"gain":{:.3f}}})", name,
                                   clip.file, clip.seconds, clip.gain);
    } catch (const std::exception& error) {
      // Adds the sound's name, which errors from the decoder or the layers do not know.
      throw std::runtime_error(fmt::format("{}: {}", name, error.what()));
    }
  });
  Spill(folder / "sounds.json",
        fmt::format("{{\"clips\":{{\n{}\n}}}}\n", fmt::join(entries, ",\n")));
}

}  // namespace

void BakeSounds(const Folders& folders) {
  const fs::path manifest = folders.Content() / "sounds.json";
  BakeCached(folders, kSoundBatch, {manifest}, [&](const fs::path& into) {
    BakeAll(Node::Load(manifest), folders.PackageRoot() / "fantasycore", into / "sounds");
  });
}

}  // namespace tharn::bake
