// The units in a crowd, and in the states that a player must tell apart.
#include "game/data/cst.h"
#include "support/game/skirmish.h"
#include "support/seeding.h"
#include "tour/tour.h"

namespace tharn {
namespace {

constexpr Vec3 kCentre = Skirmish::kCentre;

// Both players get 600 maximum health, and the Uruk skin decides who gets the aura and which pet.
// The prepare lambda outlives this call, but it refers to the caller's tour and not to a local.
SkirmishOptions Company(const Tour& tour) {
  const auto equip = [](server::Database& db, const UserData& user) {
    db.Run("UPDATE characters SET maxHealth = 600, aura = ? WHERE id = ?",
           user.skin == "Uruk" ? "Aura of Light" : "", user.id);
    seed::Pet(db, user.main_id, user.skin == "Uruk" ? "Phlegyas" : "Cerberus", 3, 0);
  };
  return {.players = 2, .seed = equip, .prepare = [&](World& world) { tour.Prepare(world); }};
}

THARN_TOUR_STOP(units) {
  Skirmish fight(Company(tour));
  fight.HoldEnemies();
  std::vector<Character*> enemies;
  for (int i = 0; const std::string_view name : Cst::ALL_GUARDIANS) {
    // Rows of five, 20 apart: index 7 gives column 0 in the lower row. From index 5 on the height
    // stays the same, so an eleventh would stand on the sixth.
    const Vec3 place{(i % 5 - 2) * 20.f, i < 5 ? 9.f : -19.f};
    // The counter moves on here, so the place has to be worked out before this line. The number
    // passed cycles 1, 2, 3.
    enemies.push_back(&fight.AddGuardian(std::string(name), 1 + i++ % 3, kCentre + place));
  }
  for (int i = 0; const std::string_view kind : Cst::ALL_DEMONS_SKINS) {
    enemies.push_back(&fight.AddDemon(std::string(kind), kCentre + Vec3{14 + 9.f * i, 0}));
    // Demons on this side are not put in the list, so the second picture shows them without the
    // states given below. The counter moves on here, after both sides have used it: 14, 23, 32 on
    // the right and 14, 25, 36 on the left.
    fight.AddDemon(std::string(kind), kCentre - Vec3{14 + 11.f * i++, 0}, 2);
  }
  fight.Run(0.5);
  tour.Shoot(fight.gamers[0]->world, "all");

  for (int i = 0; Character * enemy : enemies) {
    enemy->isStunned = i % 3 == 0;
    enemy->currentSlowMultiplier = i % 3 == 1;
    // Enemies take turns: index 0 is stunned, 1 gets a slow multiplier of 1, 2 loses a third of
    // its current health. The increment sits in the last test because the two lines above need the
    // same index.
    if (i++ % 3 == 2) fight.Hurt(*enemy, enemy->health / 3);
  }
  fight.Hurt(fight.Hero(), 150);
  fight.Run(0.05);
  tour.Shoot(fight.gamers[0]->world, "states");
}

THARN_TOUR_STOP(crowd) {
  Skirmish fight(Company(tour));
  for (int i = 0; i < 24; ++i) {
    const Vec2 around = Vec2::FromAngle(i * 47.f) * Vec2{40, 20};
    // Cycles through the first four skins, so 24 demons make six of each; the list must hold at
    // least four.
    fight.AddDemon(std::string(Cst::ALL_DEMONS_SKINS[i % 4]), kCentre + around);
  }
  fight.AddGuardian("Minos", 2, kCentre + Vec3{10, -18});
  fight.AddGuardian("Cerberus", 2, kCentre + Vec3{-35, 8});
  for (const char* moment : {"closing", "surrounded", "later"}) {
    // The same fight goes on between pictures, so they show it after 2, 4 and 6 of running time.
    fight.Run(2);
    tour.Shoot(fight.gamers[0]->world, moment);
  }
  fight.Hero(1).SetPosition(kCentre - Vec3{20, 15});
  // Far more than the 600 maximum health seeded for the company. The hero is moved first, so it
  // falls away from the centre.
  fight.Hurt(fight.Hero(1), 9999);
  fight.Run(5.5);
  tour.Shoot(fight.gamers[0]->world, "shade");
}

// The heroes whose figures stand above or below their pivots, beside one who stands on it.
THARN_TOUR_STOP(heroes) {
  for (const auto& [first, second] : {std::pair{"Lila", "Alaric"}, std::pair{"Korgar", "Talos"}}) {
    // Starts again for each pair, so the first user seeded wears the first skin and the next one
    // the second. It must outlive the seeding, which changes it through a reference.
    int next = 0;
    const auto dress = [&](server::Database& db, const UserData& user) {
      db.Run("UPDATE characters SET skin = ? WHERE id = ?", next++ == 0 ? first : second, user.id);
    };
    Skirmish fight(
        {.players = 2, .seed = dress, .prepare = [&](World& world) { tour.Prepare(world); }});
    fight.Do(fight.Hero(1), [&] { fight.Hero(1).SetPosition(kCentre + Vec3{8, 0}); });
    fight.Run(1);
    // Both skins go into the name, as in heroes-Lila_Alaric.png, so the second pair does not
    // overwrite the first.
    tour.Shoot(fight.gamers[0]->world, fmt::format("{}_{}", first, second));
  }
}

}  // namespace
}  // namespace tharn
