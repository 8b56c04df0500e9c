/*
 * Stores secrets in the desktop's secret service or in the fallback file, and lets the file win
 * when it holds the key. The constructor settles whether the service is asked at all, and an empty
 * `profile_` means that it is not. A secret that the service refuses goes to the file, where Get
 * finds it before any older one in the service.
 */
#include "engine/platform/credential_store.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace tharn {
namespace {

const SecretSchema* Schema() {
  static const SecretSchema schema{.name = "game.tharn.Login",
                                   .flags = SECRET_SCHEMA_NONE,
                                   .attributes = {{"profile", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                                  {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}}};
  return &schema;
}

}  // namespace

CredentialStore::CredentialStore(const std::filesystem::path& file, Keyring keyring)
    : fallback_(file) {
  // Without a bus the library would try to launch one, which takes seconds to fail.
  if (keyring == Keyring::IfAvailable && std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    profile_ = std::filesystem::absolute(file);
  }
}

std::string CredentialStore::Get(const std::string& key) const {
  if (profile_.empty() || fallback_.Has(key)) return fallback_.GetString(key);
  gchar* found = secret_password_lookup_sync(Schema(), nullptr, nullptr, "profile",
                                             profile_.c_str(), "key", key.c_str(), nullptr);
  // A failed lookup gives null too, and as no error is asked for, it reads as an absent key.
  std::string secret = found ? found : "";
  secret_password_free(found);
  return secret;
}

void CredentialStore::Set(const std::string& key, const std::string& secret) {
  if (!profile_.empty() &&
      secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Tharn login", secret.c_str(),
                                 nullptr, nullptr, "profile", profile_.c_str(), "key", key.c_str(),
                                 nullptr)) {
    // Get looks in the file first, so a copy left from an earlier failure would hide the new
    // secret.
    fallback_.Delete(key);
  } else {
    fallback_.SetString(key, secret);
  }
}

void CredentialStore::Delete(const std::string& key) {
  fallback_.Delete(key);
  if (profile_.empty()) return;
  secret_password_clear_sync(Schema(), nullptr, nullptr, "profile", profile_.c_str(), "key",
                             key.c_str(), nullptr);
}

}  // namespace tharn
