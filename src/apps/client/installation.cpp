/*
 * Settles which server the game talks to and equips a world to be its client. With no address
 * given, the constructor starts a server inside the process and takes the address and certificate
 * from it. Furnish reads the settled options, so it works alike in both cases.
 */
#include "apps/client/installation.h"

#include "base/crypto.h"
#include "base/log.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/device.h"
#include "engine/platform/https_transport.h"
#include "engine/scene/world.h"
#include "scenes/client.h"
#include "server/game_server.h"

namespace tharn {
namespace {

std::string WithoutClosingSlash(std::string url) {
  while (url.ends_with('/')) url.pop_back();
  return url;
}

}  // namespace

// The initialisers read `options_`, since the parameter has been moved from by then.
Installation::Installation(LaunchOptions options)
    : options_(std::move(options)),
      profile_(options_.profile),
      credentialsFile_(profile_.CredentialsFile()) {
  Log::AlsoToFile(profile_.LogFile());
  if (options_.server.empty()) {
    ownServer_ = std::make_unique<server::GameServer>(
        server::ServerSettings{.data = profile_.ServerFolder()});
    options_.server = ownServer_->Url();
    options_.caFile = ownServer_->CertificateFile();
  }
  options_.game.serverAddress = WithoutClosingSlash(options_.server);

  // A stored login is offered unasked, so each server must get only its own.
  if (!ownServer_) {
    constexpr size_t kTagLength = 12;
    // Twelve hex digits of the hash are valid in any file name, which the address itself is not.
    const std::string tag = Sha256Hex(options_.game.serverAddress).substr(0, kTagLength);
    credentialsFile_.replace_filename("credentials-" + tag + ".json");
  }
}

// Defined here, where GameServer is a complete type, as the unique_ptr needs in order to delete
// it.
Installation::~Installation() = default;

void Installation::Furnish(World& world) const {
  world.Provide<GameSettings>(options_.game);
  world.Provide<Device>(Device::OfThisMachine());
  world.Provide<Preferences>(profile_.PreferencesFile());
  world.Provide<CredentialStore>(credentialsFile_);
  world.Provide<WebClient>(world, MakeHttpsTransport(options_.caFile));
  FurnishClient(world);
}

}  // namespace tharn
