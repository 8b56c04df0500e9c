/*
 * Reads sounds as stereo samples through one interface with two sources behind it. Ogg files are
 * decoded block by block as they play; other files are loaded as WAV, decoded whole on first use
 * and then shared by their streams. Mono clips sound on both sides.
 */
#include "engine/audio/sample_stream.h"

#include <SDL_audio.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "base/log.h"

namespace tharn {
namespace {

class MemoryStream : public SampleStream {
 public:
  explicit MemoryStream(const SampleCache::Decoded& clip) : clip_(clip) {}

  int Rate() const override { return clip_.rate; }
  void Seek(double seconds) override { next_ = static_cast<size_t>(seconds * clip_.rate); }
  bool Next(StereoSample& sample) override {
    if (next_ >= clip_.samples.size()) return false;
    sample = clip_.samples[next_++];
    return true;
  }

 private:
  // Refers to the cache's own entry, which stays in place as the cache grows, since an
  // unordered_map does not move its elements.
  const SampleCache::Decoded& clip_;
  size_t next_ = 0;
};

class VorbisStream : public SampleStream {
 public:
  explicit VorbisStream(const std::filesystem::path& path) {
    // The info doubles as the sign of an open file, so that the destructor clears only what was
    // opened.
    if (ov_fopen(path.c_str(), &file_) == 0) info_ = ov_info(&file_, -1);
  }
  ~VorbisStream() override {
    if (IsOpen()) ov_clear(&file_);
  }

  bool IsOpen() const { return info_ != nullptr; }
  int Rate() const override { return static_cast<int>(info_->rate); }
  void Seek(double seconds) override {
    ov_time_seek(&file_, seconds);
    // The decoded block belongs to the old place; dropping it makes the next read decode afresh.
    next_ = count_ = 0;
  }
  bool Next(StereoSample& sample) override {
    if (next_ >= count_) {
      next_ = 0;
      count_ = ov_read_float(&file_, &channels_, 4096, nullptr);
      // Zero means the end of the file and a negative count an error; both end the stream.
      if (count_ <= 0) return false;
    }
    sample = {channels_[0][next_], channels_[info_->channels > 1 ? 1 : 0][next_]};
    ++next_;
    return true;
  }

 private:
  OggVorbis_File file_{};
  const vorbis_info* info_ = nullptr;
  float** channels_ = nullptr;
  long next_ = 0;
  long count_ = 0;
};

SampleCache::Decoded DecodeWave(const std::filesystem::path& path) {
  SDL_AudioSpec format;
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &bytes, &length)) return {};

  SampleCache::Decoded decoded{format.freq};
  // Other sample formats leave the clip empty, which Open reports as unreadable.
  if (format.format == AUDIO_S16SYS) {
    const auto* values = reinterpret_cast<const int16_t*>(bytes);
    const size_t channels = format.channels;
    // An incomplete last frame is left out: 5 stereo values give 2 samples.
    for (size_t i = 0; i + channels <= length / sizeof *values; i += channels) {
      decoded.samples.push_back({values[i] / 32768.f, values[i + (channels > 1)] / 32768.f});
    }
  }
  SDL_FreeWAV(bytes);
  return decoded;
}

}  // namespace

std::unique_ptr<SampleStream> SampleCache::Open(const SoundClip& clip) {
  if (clip.file.extension() == ".ogg") {
    auto stream = std::make_unique<VorbisStream>(clip.file);
    if (stream->IsOpen()) return stream;
  } else {
    // Keyed by the clip's address, so clips must stay where they are. A failed decode leaves an
    // empty entry, and the file is not read again.
    const auto [entry, isNew] = decoded_.try_emplace(&clip);
    if (isNew) entry->second = DecodeWave(clip.file);
    if (!entry->second.samples.empty()) return std::make_unique<MemoryStream>(entry->second);
  }
  Log::Warning("Cannot read the sound {}", clip.file.string());
  return nullptr;
}

}  // namespace tharn
