// Secrets that outlive the program, such as the stored login. They go to the desktop's secret
// service, or to a file that only its owner can read where none runs.
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/preferences.h"

namespace tharn {

class CredentialStore {
 public:
  enum class Keyring { IfAvailable, Never };

  // Kept in memory only.
  CredentialStore() = default;
  // The file's path also tells profiles apart in the secret service.
  explicit CredentialStore(const std::filesystem::path& file,
                           Keyring keyring = Keyring::IfAvailable);

  // Empty when absent.
  std::string Get(const std::string& key) const;
  void Set(const std::string& key, const std::string& secret);
  void Delete(const std::string& key);

 private:
  Preferences fallback_;
  std::string profile_;  // empty when the secret service is not to be asked
};

}  // namespace tharn
