/*
 * Turns a hit announced over the room into a number on this client's screen. The colour that was
 * sent is applied first and stands unless the game has several non-spectating players and this
 * client has one of its own. In that case the player's relation to caster and victim decides
 * colour, size and visibility.
 */
#include "game/battle_ui/damage_done.h"

#include "engine/animation/animator.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/battle_ui/ui.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kPetSizeDrop = 4;
constexpr float kLargestSize = 40;

}  // namespace

void DamageDone::DeclareCalls(rooms::CallTable& calls) const {
  MapElement::DeclareCalls(calls);
  calls.Add<&DamageDone::UpdateValue>("UpdateValue", rooms::From::Owner);
}

void DamageDone::UpdateValue(std::string value, float fontSize, float colorR, float colorG,
                             float colorB, float colorA, int casterViewID, int victimViewID,
                             bool is_crit) {
  text->color = {colorR, colorG, colorB, colorA};
  const Ref<Ui> ui = Tools::NonSpecPlayers().size() > 1 ? FindInScene<Ui>() : nullptr;
  // A spectator has no point of view, and sees every number as it was sent.
  if (const Ref<Player> me = ui ? ui->player : nullptr) {
    auto& rooms = Use<rooms::Client>();
    const Ref<Character> caster = rooms.Find<Character>(casterViewID);
    const Ref<Character> victim = rooms.Find<Character>(victimViewID);
    const bool byPet = caster && caster->IsPet();
    // A hit between two others stays visible only when this player's own pet dealt it, and is then
    // drawn 4 smaller.
    if (caster != me && victim != me) {
      text->SetEnabled(byPet && caster->owner == me);
      fontSize -= kPetSizeDrop;
    }
    text->color = ColorFor(victim && me->IsAlly(victim), byPet, is_crit);
  }
  // Clamping follows the drop, so a sent 50 falls to 46 and is set to 40, while a sent 3 falls to
  // -1 and is set to 1.
  text->SetNominalSize(Clamp(fontSize, 1.f, kLargestSize));
  text->text = std::move(value);
  if (is_crit) animator->Play("critical");
}

}  // namespace tharn
