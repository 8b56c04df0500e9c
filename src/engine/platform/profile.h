// The folders of one player on this machine, held exclusively while the game runs.
#pragma once

#include <filesystem>

namespace tharn {

class Profile {
 public:
  // An empty `folder` means the XDG folders. Throws std::runtime_error, with a line fit to show,
  // when they cannot be written or another copy of the game holds them.
  explicit Profile(const std::filesystem::path& folder = {});
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  std::filesystem::path PreferencesFile() const { return config_ / "preferences.json"; }
  std::filesystem::path CredentialsFile() const { return data_ / "credentials.json"; }
  std::filesystem::path LogFile() const { return data_ / "tharn.log"; }
  std::filesystem::path ServerFolder() const { return data_ / "server"; }

 private:
  std::filesystem::path config_;
  std::filesystem::path data_;
  int lock_ = -1;
};

}  // namespace tharn
