/*
 * Finds the player's configuration and data folders, creates them, and holds a lock file in the
 * data folder as long as the Profile lives.
 */
#include "engine/platform/profile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

namespace tharn {
namespace {

// An empty variable counts as unset. With HOME at /home/p and `.local/share` below it, the result
// is /home/p/.local/share/tharn.
std::filesystem::path XdgFolder(const char* variable, const char* belowHome) {
  if (const char* value = std::getenv(variable); value && *value) {
    return std::filesystem::path(value) / "tharn";
  }
  const char* home = std::getenv("HOME");
  if (!home) throw std::runtime_error("HOME is not set; give a folder with --profile");
  return std::filesystem::path(home) / belowHome / "tharn";
}

[[noreturn]] void ThrowUnwritable(const std::filesystem::path& folder, const std::string& reason) {
  throw std::runtime_error(fmt::format("cannot write the profile {}: {}", folder.string(), reason));
}

}  // namespace

Profile::Profile(const std::filesystem::path& folder)
    : config_(folder.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : folder),
      data_(folder.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : folder) {
  for (const std::filesystem::path& needed : {config_, data_}) {
    std::error_code error;
    std::filesystem::create_directories(needed, error);
    if (error) ThrowUnwritable(needed, error.message());
    // Creating a folder that exists succeeds even if it is read-only, so write access is checked
    // separately.
    if (access(needed.c_str(), W_OK) != 0) ThrowUnwritable(needed, std::strerror(errno));
  }

  lock_ = open((data_ / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_ < 0) ThrowUnwritable(data_, std::strerror(errno));
  // The lock belongs to the open descriptor, so a lock file left by a crashed game does not block
  // the next start.
  if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    // The destructor does not run when the constructor throws.
    close(lock_);
    throw std::runtime_error(fmt::format(
        "the profile {} is in use by another tharn; give this one its own with --profile",
        data_.string()));
  }
}

Profile::~Profile() { close(lock_); }

}  // namespace tharn
