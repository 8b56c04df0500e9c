// Turns what a world's sound sources are playing into samples.
#pragma once

#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/sample_stream.h"

namespace tharn {

class World;

class Mixer {
 public:
  static constexpr int kRate = 44100;

  // Starts, adjusts and ends voices to match the sources. For the main thread.
  void Follow(World& world);
  // For the device's thread.
  void Mix(std::span<StereoSample> out);

 private:
  struct Voice {
    bool Advance();
    void MixInto(std::span<StereoSample> out);

    uint64_t take = 0;
    std::unique_ptr<SampleStream> stream;  // null once it has run out
    bool loop = false;
    bool wanted = true;
    float pitch = 1;
    float gain = 0;
    float targetGain = 0;
    StereoSample previous;
    StereoSample next;
    double phase = 1;
  };

  SampleCache cache_;
  std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace tharn
