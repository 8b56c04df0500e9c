// The account screen, and what frames the menu.
#include "engine/render/atlas.h"
#include "game/localisation/texts.h"
#include "game/menu/confirmation_popup.h"
#include "game/online/login_manager.h"
#include "rooms/client/client.h"
#include "support/game/party.h"
#include "tour/tour.h"

namespace tharn {
namespace {

// Signs up a new hero in one unbroken walk. The shots show the page that the steps before them
// opened, so a step can't be moved or dropped alone.
THARN_TOUR_STOP(account) {
  Party party({.prepare = [&](World& world) { tour.Prepare(world); }});
  Gamer& player = party.NewClient();
  const Texts& texts = Texts::Instance();
  const auto shoot = [&](const char* name, float after = 0.6f) {
    player.Wait(after);
    tour.Shoot(player.world, name);
  };

  shoot("welcome", 4);
  player.Tap(texts.createHero);
  shoot("skin");
  player.Tap("Diana");
  shoot("movement");
  // Next with "ab" leaves the name page open, and the following step types a full name into the
  // same field.
  player.Tap("Pointer").Type("Name", "ab").Tap("Next");
  shoot("name");
  player.Type("Name", "Isolde").Tap("Next").WaitToTap("Password").Type("Password", "a long secret");
  shoot("password");
  player.Tap("Next");
  shoot("email");
  // Being in a room is the sign that sign-up is over and the menu can be shot.
  player.Tap(texts.skip).WaitUntil([&] { return player.Rooms().InRoom(); });
  shoot("first_menu");
  player.Session().Disconnect();
  shoot("login");
}

THARN_TOUR_STOP(menu_frame) {
  Party party({.prepare = [&](World& world) { tour.Prepare(world); }});
  Gamer& host = party.NewPlayer("Isolde");
  party.Join(host, party.NewPlayer("Brannoch", {.skin = "Uruk"}));
  party.Run(0.5);
  tour.Shoot(host.world, "room");

  const Texts& texts = Texts::Instance();
  // The popup is opened directly, and its confirm callback is empty, so answering it would delete
  // nobody.
  ConfirmationPopup::Instance()->Output(Fill(texts.sureToDelete, "Isolde"),
                                        SpriteNamed("front/Diana"),
                                        {{texts.confirm, [] {}}, {texts.cancel, {}}});
  party.Run(0.5);
  tour.Shoot(host.world, "question");
}

}  // namespace
}  // namespace tharn
