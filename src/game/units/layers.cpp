#include "game/units/layers.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace tharn {

void SetUpLayers(World& world) {
  using namespace Layer;
  auto& physics = world.Use<Physics>();
  for (const int body : {kGoodGuy, kOtherPlayer, kBadGuy, kDemon, kUninteractive, kInteractiveGG}) {
    physics.IgnoreContacts(kUninteractive, body);
  }
  // Demons pass through one another, and a swarm would report a contact for every pair.
  physics.IgnoreContacts(kDemon, kDemon);
}

}  // namespace tharn
