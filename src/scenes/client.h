// What makes a world a Tharn client. The program, the tests and the tour all start here.
#pragma once

namespace tharn {

class World;

// Registers every template and scene, and starts loading the first. Beforehand the caller provides
// the world's WebClient, and whatever else is to differ from the defaults: GameSettings,
// Preferences, CredentialStore, Device, the room client's wire.
void FurnishClient(World& world);

}  // namespace tharn
