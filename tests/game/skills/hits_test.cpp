// Single hits resolved by hand on the caster's client, with the numbers that they come to.
#include <gmock/gmock.h>

#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/battle_ui/damage_done.h"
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

  // Deals the blow on the hero's client and gives back the number that it shows there.
  std::string Strike(Skill& skill, Character& victim, SkillHit hit = {}) {
    std::string shown;
    fight.Do(hero, [&] {
      const size_t before = hero.GetWorld().FindAll<DamageDone>().size();
      if (hit.impactPosition == Vec3{}) hit.impactPosition = victim.Position();
      if (hit.skillPosition == Vec3{}) hit.skillPosition = hero.Position();
      skill.Damage(victim, hit);
      const auto numbers = hero.GetWorld().FindAll<DamageDone>();
      if (numbers.size() > before) shown = numbers.back()->text->text;
    });
    return shown;
  }

  Skirmish fight{{.players = 2}};
  Player& hero = fight.Hero(0);
};

// Defence comes off whole; a hit that it swallows wounds nobody, stuns nobody and shows a nought.
TEST_F(Hits, DefenceComesOffTheRollAndAHitThatItSwallowsShowsNought) {
  struct Case {
    float defense;
    int least, most;  // taken off the victim's health
    bool stuns;
  };
  const Case cases[] = {{150, 0, 0, false}, {30, 50, 90, true}};
  Demon& demon = Foe(hero.Position() + Vec3{6, 0});
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.defense);
    fight.Do(demon, [&] {
      demon.defense = each.defense;
      demon.stunTime = 1;
    });
    fight.Do(hero, [&] {
      fireball.damage = 100;
      fireball.stunTime = 1;
    });
    const int before = demon.health;
    const std::string shown = Strike(fireball, demon);
    const int taken = before - demon.health;
    EXPECT_THAT(taken, testing::AllOf(testing::Ge(each.least), testing::Le(each.most)));
    EXPECT_EQ(shown, std::to_string(taken));
    EXPECT_EQ(fireball.damageDone, taken);
    EXPECT_EQ(demon.isStunned, each.stuns);
  }
}

// A blow that lands in the back counts 1.5 times and the caster's critical bonuses, shown in bold.
TEST_F(Hits, ABlowInTheBackIsCriticalAndShownInBold) {
  struct Case {
    const char* facing;
    bool isCrit;
  };
  const Case cases[] = {{"E", true}, {"W", false}, {"NE", false}};
  Demon& demon = Foe(hero.Position() + Vec3{6, 0});
  Skill& kick = fight.Learn(hero, "Kick", 1, 1);
  fight.Do(hero, [&] {
    hero.critModifierBonus = 0.25f;
    hero.physicalCritModifierBonus = 0.25f;
    kick.damage = 10;
  });
  for (const Case& each : cases) {
    SCOPED_TRACE(each.facing);
    fight.Do(demon, [&] { demon.lastCardinal = each.facing; });
    const int before = demon.health;
    const std::string shown = Strike(kick, demon, {.ignoreEffects = true});
    const int taken = before - demon.health;
    if (each.isCrit) {
      EXPECT_THAT(taken, testing::AllOf(testing::Ge(16), testing::Le(24)));
      EXPECT_EQ(shown, "<b>" + std::to_string(taken) + " !</b>");
    } else {
      EXPECT_THAT(taken, testing::AllOf(testing::Ge(8), testing::Le(12)));
      EXPECT_EQ(shown, std::to_string(taken));
    }
  }
}

// Ten per cent of a blow that deals the last 20 points of a victim's health heals 2.
TEST_F(Hits, StolenLifeComesOfWhatTheBlowReallyDealt) {
  Demon& demon = Foe(hero.Position() + Vec3{6, 0});
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  fight.Do(demon, [&] { demon.health = 20; });
  fight.Do(hero, [&] {
    hero.maxHealth = 100;
    hero.health = 50;
    fireball.damage = 100;
    fireball.finalLifesteal = 0.1f;
  });
  Strike(fireball, demon);
  EXPECT_EQ(fireball.damageDone, 20);
  EXPECT_EQ(hero.health, 52);
}

// A guardian that is catching its breath shrugs off a stun shorter than 0.3 s, but still flinches.
TEST_F(Hits, ARecoveringGuardianShrugsOffAShortStunButFlinches) {
  Guardian& boss = fight.AddGuardian("Minos", 1, hero.Position() + Vec3{10, 0});
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  for (const float stun : {0.2f, 0.5f}) {
    SCOPED_TRACE(stun);
    fight.Do(boss, [&] {
      boss.isRecovering = true;
      boss.currentAnim = "idle" + boss.lastCardinal;
      fireball.RequestStun(boss.view->Id(), stun);
    });
    EXPECT_EQ(boss.isStunned, stun >= 0.3f);
    EXPECT_EQ(boss.currentAnim, "hit" + boss.lastCardinal);
  }
}

// A kick throws a unit 18 units; half its weight halves that, and all of it holds the unit still.
TEST_F(Hits, APushShrinksWithTheVictimsResistance) {
  const Vec3 spot = hero.Position() + Vec3{3, 0};
  Demon& demon = Foe(spot);
  Skill& kick = fight.Learn(hero, "Kick", 1, 1);
  for (const float resistance : {0.f, 50.f, 100.f}) {
    SCOPED_TRACE(resistance);
    fight.Do(demon, [&] {
      demon.view->Teleport(spot);
      demon.KBResist = resistance;
    });
    fight.Do(hero, [&] { kick.startPosition = hero.Position(); });
    Strike(kick, demon);
    fight.Run(1.5);
    EXPECT_NEAR(Distance(demon.Position(), spot), 18 * (100 - resistance) / 100, 1.5f);
  }
}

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
