// Single hits resolved by hand on the caster's client, with the numbers that they come to.
#include <gtest/gtest.h>

#include "support/game/skirmish.h"

namespace tharn {
namespace {

constexpr int kSturdy = 100000;

class Hits : public testing::Test {
 protected:
  Hits() {
    fight.HoldEnemies();
    fight.Disarm();
  }

  // It faces the hero, so that nothing comes from behind, and has no defences.
  Demon& Foe(Vec3 at) {
    Demon& demon = fight.AddDemon("blue_spider", at);
    fight.Do(demon, [&] {
      demon.health = demon.maxHealth = kSturdy;
      demon.lastCardinal = "W";
      demon.defense = demon.physical_defense = demon.magic_defense = demon.fireResist = 0;
    });
    fight.Run(0.2);
    return demon;
  }

  Skirmish fight{{.players = 2}};
  Player& hero = fight.Hero(0);
};

// A blow of 1 always rolls 1, so the bonus for fighting on low health shows as a doubled hit.
TEST_F(Hits, TheLowHealthBonusIsForLessThanThirtyPerCent) {
  struct Case {
    int health, maxHealth, dealt;
  };
  const Case cases[] = {{29, 100, 2}, {30, 100, 1}, {15, 50, 1}, {14, 50, 2}, {31, 100, 1}};
  Demon& demon = Foe(hero.Position() + Vec3{6, 0});
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::Message() << each.health << " of " << each.maxHealth);
    fight.Do(hero, [&] {
      hero.bonusDamageLowHP = 100;
      hero.maxHealth = each.maxHealth;
      hero.health = each.health;
      fireball.damage = 1;
      const int before = demon.health;
      fireball.Damage(demon,
                      {.impactPosition = demon.Position(), .skillPosition = hero.Position()});
      EXPECT_EQ(before - demon.health, each.dealt);
    });
  }
}

// The caster's client stops the pushed unit at once, though its own client carries out the push.
TEST_F(Hits, APushSettlesTheVictimOnTheCastersClientToo) {
  Player& guest = fight.Hero(1);
  Demon& demon = Foe(guest.Position() + Vec3{3, 0});
  Skill& kick = fight.Learn(guest, "Kick", 1, 1);
  ASSERT_GT(kick.KBTime, 0);
  Demon& seen = fight.Copy(demon, 1);
  fight.Do(guest, [&] {
    seen.currentAnim = "walkE";
    seen.airborne = true;
    kick.Damage(seen, {.impactPosition = seen.Position(), .skillPosition = guest.Position()});
    EXPECT_EQ(seen.currentAnim, "idleE");
    EXPECT_FALSE(seen.airborne);
  });
  fight.Run(1.5);
  EXPECT_GT(Distance(demon.Position(), guest.Position()), 6);
}

}  // namespace
}  // namespace tharn
