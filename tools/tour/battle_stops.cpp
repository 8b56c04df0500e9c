// The battle: the HUD in each of its states, and a fight in each arena.
#include "engine/platform/preferences.h"
#include "game/battle_ui/ui.h"
#include "game/sheet/skill_icon.h"
#include "game/skills/skill.h"
#include "game/stage/game_modes.h"
#include "game/stage/game_variables.h"
#include "game/units/loot.h"
#include "game/units/map.h"
#include "game/units/player.h"
#include "support/game/autopilot.h"
#include "support/game/staged_fight.h"
#include "support/seeding.h"
#include "tour/tour.h"

namespace tharn {
namespace {

// Where the battle camera looks.
constexpr Vec3 kFieldCentre{-5.4f, 27.2f, 0};

// The returned options keep a reference to the tour, so the tour must outlive the party built from
// them.
PartyOptions OnTour(const Tour& tour) {
  return {.prepare = [&tour](World& world) { tour.Prepare(world); }};
}

THARN_TOUR_STOP(first_battle) {
  Party party(OnTour(tour));
  Gamer& player = party.NewPlayer("Isolde");
  // The pilot leaves the tutorial and the cards alone, so both are still on the screen when their
  // pictures are taken.
  Autopilot pilot(player, {.picksCards = false, .startsTutorial = false});
  player.Do([] { GameModes::Instance()->StartGame("survivor"); });
  player.WaitUntil([&] { return player.Scene() == "game"; });
  tour.Shoot(player.world, "loading");
  // WaitToTap waits until the button can be tapped but doesn't tap it; the Tap after the picture
  // does.
  player.WaitToTap("Unpause");
  tour.Shoot(player.world, "tutorial");
  player.Tap("Unpause").Wait(7);
  tour.Shoot(player.world, "fight");
  player.WaitToTap("Card 1", 120).Hover("Card 2").Wait(1.5f);
  tour.Shoot(player.world, "level_up");
}

THARN_TOUR_STOP(battle_hud) {
  Party party(OnTour(tour));
  Gamer& player = NewFighter(party, "Isolde", "joystick");
  player.world.Use<Preferences>().SetString("JoystickPosition", "left");
  StartEmptyBattle(party, player);
  Player& unit = UnitOf(player);
  const Vec2 here = unit.Position().XY();

  // The step is added before use, so the five kinds lie at -20, -10, 0, 10 and 20 across from the
  // player, all 12 above.
  float x = -30;
  for (const char* type : {"gold", "xp", "health", "treasure", "Korgar"})
    SpawnLoot(player, here + Vec2{x += 10, 12}, type, 5);
  SpawnLoot(player, here + Vec2{2, 0}, "Lila", 1);
  player.MoveTo(here + Vec2{12, -5}).Hold(KeyCode::E).Wait(1.5f);
  tour.Shoot(player.world, "loot_and_aim");

  player.Release(KeyCode::E);
  // Damage worth 80 percent of full health. The product is taken before the division, because 8 /
  // 10 alone would be 0 in whole numbers.
  unit.ReceiveDamage(unit.maxHealth * 8 / 10);
  player.Wait(0.8f).Tap("Gear").Wait(0.5f);
  tour.Shoot(player.world, "menu");
  player.Tap(unit.skillList[1]->icon->Self()).Wait(0.5f);
  tour.Shoot(player.world, "paused_tooltip");
  // A carried skill lights up the slots, and the autocasts' tray, where it may go.
  player.Hover(unit.skillList[2]->icon->Self()).Hold(KeyCode::Mouse0).Wait(0.3f);
  // The mouse button stays held from the hover until the release after the picture, which makes
  // this move a drag.
  player.MoveTo({-2, -3}).Wait(0.2f);
  tour.Shoot(player.world, "paused_carrying");
  player.Release(KeyCode::Mouse0).Wait(0.5f);

  player.Tap("Resume");
  unit.GainXP(50);
  player.WaitToTap("Card 1").Wait(1.5f);
  tour.Shoot(player.world, "level_up");
}

// Takes one picture per arena. Each round builds its own party, so no crowd, skin or control
// scheme carries over into the next.
THARN_TOUR_STOP(arenas) {
  struct Fight {
    const char* arena;
    const char* skin;
    const char* scheme;
    CrowdOptions crowd;
  };
  // The arena's name is both the key of its map and the name of its picture.
  const Fight fights[] = {{"fire", "Talos", "pointer", {12, {"Cerberus"}, 7}},
                          {"ice", "Korgar", "joystick", {12, {"Glacius"}, 9}},
                          {"night", "Lila", "vector", {20, {"Medusa", "Nimrod"}, 8}},
                          {"star", "Diana", "pointer", {8, {"Luci"}, 10}},
                          {"world", "Alaric", "pointer", {16, {"Minos"}, 8}}};
  for (const Fight& fight : fights) {
    Party party(OnTour(tour));
    Gamer& player = NewFighter(party, "Isolde", fight.scheme, fight.skin);
    // Standing in the middle of the field, where the crowd comes to it and its autocasts meet them.
    const Autopilot pilot(player, {.fights = false, .loots = false});
    player.world.Use<Preferences>().SetString("WayToMove", fight.scheme);
    StartEmptyBattle(party, player);
    StageManager& stage = *StageOf(player);
    // The map is switched once the battle stands, since the stage is taken from the running
    // battle. The player is then put on the new map before the crowd is let loose.
    stage.SwitchMap(stage.game->mapToIndex.At(fight.arena));
    player.Do([&] { UnitOf(player).SetPosition(kFieldCentre); });
    StartHeavyFight({&player}, fight.crowd);
    player.Wait(2.5f);
    tour.Shoot(player.world, fight.arena);
  }
}

THARN_TOUR_STOP(open_world) {
  Party party(OnTour(tour));
  // The character is endowed by its id straight in the storage: 65 Tharn levels, then the strength
  // to last in the open world.
  Gamer& player = party.NewPlayer("Isolde", {.endow = [&](int id) {
                                    seed::Tharns(party.Storage(), id, 65);
                                    seed::Strong(party.Storage(), id);
                                  }});
  const Autopilot pilot(player);
  StartBattle(player, "world");
  player.Wait(12);
  tour.Shoot(player.world);
}

THARN_TOUR_STOP(heavy_fight) {
  Party party(OnTour(tour));
  Gamer& host = NewFighter(party, "Isolde");
  Gamer& guest = NewFighter(party, "Brannoch", "pointer", "Alaric");
  // Both pilots must live until the stop ends, as they play their characters while the party runs.
  const Autopilot hostPilot(host), guestPilot(guest);
  StartEmptyBattle(party, host, {&guest});
  StartHeavyFight({&host, &guest});
  party.Run(9);
  // No time passes between the two pictures, so they show one moment of the fight from both sides.
  tour.Shoot(host.world, "host");
  tour.Shoot(guest.world, "guest");
}

}  // namespace
}  // namespace tharn
