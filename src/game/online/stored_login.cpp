/*
 * Keeps the login in two stores, the name in the preferences and the digest in the credential
 * store. They are written separately, so one can exist without the other, which is why IsComplete
 * asks for both.
 */
#include "game/online/stored_login.h"

#include "engine/platform/credential_store.h"
#include "engine/scene/world.h"

namespace tharn::StoredLogin {
namespace {

constexpr const char* kUsername = "Username";
// Changing either key would leave logins that are already stored unfound.
constexpr const char* kDigest = "Password";

}  // namespace

std::string Username() { return Use<Preferences>().GetString(kUsername); }
std::string Digest() { return Use<CredentialStore>().Get(kDigest); }

void SetUsername(const std::string& name) { Use<Preferences>().SetString(kUsername, name); }
void SetDigest(const std::string& digest) { Use<CredentialStore>().Set(kDigest, digest); }
void DeleteDigest() { Use<CredentialStore>().Delete(kDigest); }

}  // namespace tharn::StoredLogin
