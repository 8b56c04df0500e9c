// A clip's samples, read in order: short clips from memory, long ones decoded as they play.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_library.h"

namespace tharn {

struct StereoSample {
  float left = 0;
  float right = 0;
};

class SampleStream {
 public:
  virtual ~SampleStream() = default;

  virtual int Rate() const = 0;
  virtual void Seek(double seconds) = 0;
  // False at the end.
  virtual bool Next(StereoSample& sample) = 0;
};

// Opens streams, and keeps the short clips that it has decoded.
class SampleCache {
 public:
  struct Decoded {
    int rate = 0;
    std::vector<StereoSample> samples;
  };

  // Null, with a warning, for a file that cannot be read. The stream must not outlive the cache.
  std::unique_ptr<SampleStream> Open(const SoundClip& clip);

 private:
  std::unordered_map<const SoundClip*, Decoded> decoded_;
};

}  // namespace tharn
