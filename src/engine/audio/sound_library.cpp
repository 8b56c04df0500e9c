/*
 * Builds a lookup from names to clips out of a folder's index, without opening the sound files
 * themselves.
 */
#include "engine/audio/sound_library.h"

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"

namespace tharn {

const SoundLibrary& SoundLibrary::Baked() {
  // Built once, on the first call, even if several threads make it together.
  static const SoundLibrary library(DataDirectory() / "sounds");
  return library;
}

SoundLibrary::SoundLibrary(const std::filesystem::path& folder) {
  const std::optional<Json> index = Json::Parse(ReadFile(folder / "sounds.json").value_or(""));
  if (!index) {
    Log::Warning("No sounds in {}", folder.string());
    return;
  }
  for (const Json& clip : (*index)["clips"]) {
    clips_[clip.key] = {clip.key, folder / clip["file"].Text(), clip["seconds"].Float(),
                        clip["gain"].Float(1)};
  }
}

const SoundClip* SoundLibrary::Find(std::string_view name) const {
  const auto found = clips_.find(name);
  // The pointer lasts as long as the library, because a map does not move its entries.
  return found == clips_.end() ? nullptr : &found->second;
}

}  // namespace tharn
