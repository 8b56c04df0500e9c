/*
 * Shows a short text, either on this client alone with a timed removal or updated through a room
 * call.
 */
#include "game/battle_ui/heal_done.h"

#include "engine/animation/animator.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"

namespace tharn {

HealDone& HealDone::ShowLocally(const Template& look, Vec3 position, std::string value,
                                float seconds) {
  auto& shown = Instantiate<HealDone>(look, {.position = position});
  shown.UpdateValue(std::move(value));
  // Speed is the inverse of the lifetime: 2 seconds give 0.5. The lifetime must therefore be above
  // zero.
  shown.animator->speed = 1 / seconds;
  shown.CallLater("CleanupAsNonRoomnet", seconds, [&shown] { shown.CleanupAsNonRoomnet(); });
  return shown;
}

void HealDone::DeclareCalls(rooms::CallTable& calls) const {
  // Keeps the calls of the base class available beside the new one.
  MapElement::DeclareCalls(calls);
  calls.Add<&HealDone::UpdateValue>("UpdateValue", rooms::From::Owner);
}

void HealDone::UpdateValue(std::string value) { text->text = std::move(value); }

}  // namespace tharn
