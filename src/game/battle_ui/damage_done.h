// The number that rises from a hit. Created over the room as "Damage"; it removes itself.
#pragma once

#include <string>

#include "base/color.h"
#include "game/units/map_element.h"

namespace tharn {

class Label;

class DamageDone : public MapElement {
 public:
  Ref<Label> text;

  static Color ColorFor(bool onAlly, bool byPet, bool isCrit) {
    if (onAlly) return {0.8784f, 0.1373f, 0.2235f};
    return byPet ? Color{0, 1, 1} : isCrit ? Color::Bytes(255, 235, 4) : kWhite;
  }

  // In a shared game each client colours the number from its own player's point of view, and hides
  // the hits that do not concern that player.
  void UpdateValue(std::string value, float fontSize, float colorR, float colorG, float colorB,
                   float colorA, int casterViewID, int victimViewID, bool is_crit);

  void DeclareCalls(rooms::CallTable& calls) const override;
};

}  // namespace tharn
