// The baked sounds by name. Read-only once loaded, so any number of worlds can share one.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tharn {

struct SoundClip {
  std::string name;
  std::filesystem::path file;
  float seconds = 0;
  float gain = 1;  // evens out clips whose files are used as they came
};

class SoundLibrary {
 public:
  // The game's own sounds, read on first use.
  static const SoundLibrary& Baked();

  // Reads the folder's sounds.json. Without one the library is empty.
  explicit SoundLibrary(const std::filesystem::path& folder);

  // Null for an unknown name.
  const SoundClip* Find(std::string_view name) const;

 private:
  std::map<std::string, SoundClip, std::less<>> clips_;
};

}  // namespace tharn
