// Single casts timed and measured as a player sees them, with no items, mastery 1, undefended
// enemies and two clients.
#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/battle_ui/damage_done.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/skills/traveling_projectile.h"
#include "game/skills/traveling_skill.h"
#include "game/units/map.h"
#include "support/game/skirmish.h"
#include "support/seeding.h"

namespace tharn {
namespace {

constexpr Vec3 kCentre = Skirmish::kCentre;
// Far more health than a test's blows take off, so no unit dies in mid-test and the damage done
// can be read as kSturdy minus what is left.
constexpr int kSturdy = 100000;

// A first-level character, past the tutorial, who is hard to kill.
void Beginner(server::Database& db, const UserData& user) {
  seed::Level(db, user.id, 1);
  // The row holds the maximum health, so it has to be written by the seed, which the fixture hands
  // to Skirmish when it is built.
  db.Run("UPDATE characters SET maxHealth = ? WHERE id = ?", kSturdy, user.id);
}

// The damage numbers that a client has shown so far.
struct Numbers {
  explicit Numbers(World& world) : world(world) {}
  // Sees only what is on screen at the moment of the call, so it has to be called on every step of
  // a wait. A number that came and went between two calls would be missing.
  void Watch() {
    for (const Ref<DamageDone>& number : world.FindAll<DamageDone>()) {
      // A number whose text is still empty is not put in seen, so a later call looks at it again
      // once it has its text.
      if (Contains(seen, number) || number->text->text.empty()) continue;
      seen.push_back(number);
      // Strips the markup and the mark of a critical blow: "<b>12 !</b>" becomes 12. A text
      // without digits is kept as -1, so that it still counts as one number shown and stays in
      // step with shownAt.
      std::string digits = number->text->text;
      std::erase_if(digits, [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
      shown.push_back(digits.empty() ? -1 : std::stoi(digits));
      shownAt.push_back(world.clock.time);
    }
  }
  World& world;
  std::vector<Ref<DamageDone>> seen;
  std::vector<int> shown;
  std::vector<double> shownAt;  // game seconds
};

// Two clients share one fight: the hero belongs to client 0 and the guest to client 1. Tests act
// on a unit through fight.Do and read what the other client knows of it through fight.Copy.
class Casting : public testing::Test {
 protected:
  Casting() {
    fight.HoldEnemies();
    fight.Disarm();
  }

  // It faces that way: a blow from behind is a critical one.
  Demon& Foe(Vec3 at, const char* facing = "W") {
    // The foe faces west by default, that is towards the centre when it is placed on the +x side.
    // The 0.2 s at the end also run down the cooldowns of skills learned before the call.
    Demon& demon = fight.AddDemon("blue_spider", at);
    fight.Do(demon, [&] {
      demon.health = demon.maxHealth = kSturdy;
      demon.lastCardinal = facing;
    });
    fight.Run(0.2);
    return demon;
  }

  // Time is counted on the clock of client 0, also when the numbers are read from the other
  // client.
  void WatchFor(float seconds, Numbers& numbers) {
    float elapsed = 0;
    fight.RunUntil([&] {
      numbers.Watch();
      elapsed += fight.gamers[0]->world.clock.delta;
      return elapsed >= seconds;
    });
  }

  // Waits out the cooldown first, so game time passes before the cast begins. It returns as soon
  // as the routine has started, not when the skill has landed: a test that measures from the cast
  // must take its start time after this call.
  void Cast(Player& caster, Skill& skill, Vec3 at) {
    fight.RunUntil([&] { return skill.coolingDown <= 0; });
    fight.Do(caster, [&] { skill.StartRoutine(skill.Cast(at)); });
  }

  // Must stay above hero, which is a reference taken from it during construction.
  Skirmish fight{{.players = 2, .seed = Beginner}};
  Player& hero = fight.Hero(0);
};

TEST_F(Casting, AFireballLeavesFliesItsRangeAndIsReadyFourSecondsAfterTheCast) {
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  Cast(hero, fireball, kCentre + Vec3{40, 0});
  // The clock adds up the steps since Cast returned; -1 means that the event has not been seen
  // yet.
  float clock = 0, leftAt = -1, stoppedAt = -1;
  Vec3 from, last;
  fight.RunUntil(
      [&] {
        clock += fight.gamers[0]->world.clock.delta;
        const auto flying = fight.gamers[0]->world.FindAll<TravelingProjectile>();
        // No missile in the world ends the wait only after one has been seen leaving. Before that
        // it just means that the cast has not let go of it.
        if (flying.empty()) return stoppedAt >= 0 || leftAt >= 0;
        const Vec3 here = flying.front()->parent->Position();
        // The missile counts as gone from the hand when it is first found within 5 units of the
        // centre, and its flight is measured from that spot.
        if (leftAt < 0 && Distance(here, kCentre) < 5) leftAt = clock, from = here;
        // Overwritten on every step in which the missile has moved, so it ends up as the time of
        // the last movement, even if the object stays in the world a little longer.
        if (leftAt >= 0 && here != last) stoppedAt = clock;
        last = here;
        return false;
      },
      5);
  EXPECT_NEAR(leftAt, 0.18f, 0.04f);
  EXPECT_NEAR(stoppedAt - leftAt, 0.42f, 0.05f);
  // The aim was 40 units away, but the flight ends at its range: 16.8 units in 0.42 s, or 40 units
  // a second.
  EXPECT_NEAR(last.x - from.x, 16.8f, 0.5f);
  EXPECT_NEAR(last.y, kCentre.y, 0.5f);
  // RunUntil returns the seconds it ran, so this adds the rest of the cooldown to the time already
  // counted. If the flight was over after 1 s, about 3 s must remain.
  EXPECT_NEAR(clock + fight.RunUntil([&] { return fireball.coolingDown <= 0; }), 4, 0.1f);
}

TEST_F(Casting, AFireballStopsAtTheFirstEnemyItMeets) {
  Demon& first = Foe(kCentre + Vec3{8, 0});
  Demon& second = Foe(kCentre + Vec3{12, 0});
  Numbers numbers(fight.gamers[1]->world);
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  Cast(hero, fireball, second.Position());
  // The wait below ends when no missile is left, so one has to exist before it starts, or it would
  // end at once.
  fight.Run(0.05);
  fight.RunUntil([&] {
    numbers.Watch();
    return fight.gamers[0]->world.FindAll<TravelingProjectile>().empty();
  });
  // Goes on looking after the missile is gone, to catch a number that appears late and to notice a
  // second one that should not be there.
  WatchFor(0.3f, numbers);
  ASSERT_THAT(numbers.shown, testing::SizeIs(1));
  EXPECT_THAT(numbers.shown[0], testing::AllOf(testing::Ge(5), testing::Le(7)));
  EXPECT_EQ(fight.Copy(first, 1).health, kSturdy - numbers.shown[0]);
  EXPECT_EQ(second.health, kSturdy);
}

// One pierce lets it through the first and stops it at the second.
TEST_F(Casting, AFireballOfTheSecondMasteryGoesThroughOneEnemyAndStopsAtTheNext) {
  const std::vector<Ref<Demon>> row = {&Foe(kCentre + Vec3{7, 0}), &Foe(kCentre + Vec3{11, 0}),
                                       &Foe(kCentre + Vec3{15, 0})};
  Skill& fireball = fight.Learn(hero, "Fireball", 2, 1);
  ASSERT_EQ(fireball.finalMaxPierce, 1);
  Cast(hero, fireball, row.back()->Position());
  const auto flying = [&] {
    return !fight.gamers[0]->world.FindAll<TravelingProjectile>().empty();
  };
  // Two waits are needed: first for the missile to appear, then for it to be gone. The second
  // alone would succeed before anything was launched.
  fight.RunUntil(flying);
  fight.RunUntil([&] { return !flying(); });
  fight.Run(0.3);
  EXPECT_LT(fight.Copy(*row[0], 1).health, kSturdy);
  EXPECT_LT(fight.Copy(*row[1], 1).health, kSturdy);
  EXPECT_EQ(fight.Copy(*row[2], 1).health, kSturdy);
}

// An exploding trap that two enemies enter together hits each of them once. Nearer its centre
// than 1.8 the blow would be a critical one.
TEST_F(Casting, AFireTrapExplodesOnceForTwoEnemiesWhoEnterTogether) {
  const Vec3 spot = kCentre + Vec3{4, 0};
  Demon& one = Foe(spot + Vec3{0, 14});
  Demon& other = Foe(spot + Vec3{0, -14});
  Numbers numbers(fight.gamers[1]->world);
  Skill& trap = fight.Learn(hero, "Fire Trap", 1, 1);
  Cast(hero, trap, spot);
  fight.RunUntil([&] { return !fight.gamers[0]->world.FindAll<TravelingProjectile>().empty(); });
  fight.Run(1.3);  // armed by now
  // Both are moved within one Do, with no step of the fight between them, so neither enters ahead
  // of the other. At 1.9 units on either side they are just outside the critical 1.8.
  fight.Do(one, [&] {
    one.view->Teleport(spot + Vec3{1.9f, 0});
    other.view->Teleport(spot - Vec3{1.9f, 0});
  });
  fight.RunUntil([&] {
    numbers.Watch();
    return fight.gamers[0]->world.FindAll<TravelingProjectile>().empty();
  });
  WatchFor(1, numbers);
  ASSERT_THAT(numbers.shown, testing::SizeIs(2));
  EXPECT_THAT(numbers.shown, testing::Each(testing::AllOf(testing::Ge(5), testing::Le(8))));
  // Compared as sums because nothing says which number belongs to which demon: 6 and 7 shown must
  // mean 13 health lost between them.
  EXPECT_EQ(2 * kSturdy - one.health - other.health, numbers.shown[0] + numbers.shown[1]);
}

TEST_F(Casting, ATeleportGoesTwelveUnitsAndItsFlashLeavesBothClients) {
  Skill& teleport = fight.Learn(hero, "Teleport", 1, 1);
  ASSERT_EQ(hero.lastCardinal, "E");
  fight.RunUntil([&] { return teleport.coolingDown <= 0; });
  // It jumps, and then walks on the way it faced.
  float jump = 0;
  Vec3 last = hero.Position();
  Cast(hero, teleport, {});  // as a key does
  // Keeps the largest distance covered in a single step. A walking step stays below 1 unit, so the
  // wait ends at the jump itself, and the cooldown read afterwards has only just begun.
  fight.RunUntil([&] {
    jump = std::max(jump, Distance(hero.Position(), last));
    last = hero.Position();
    return jump > 1;
  });
  EXPECT_NEAR(jump, 12, 0.3f);
  EXPECT_NEAR(hero.Position().y, kCentre.y, 0.3f);
  EXPECT_NEAR(teleport.coolingDown, 10, 0.1f);
  fight.Run(0.5);
  // The hero is still walking and the copy follows with a delay, hence the wide tolerance.
  EXPECT_NEAR(fight.Copy(hero, 1).Position().x, hero.Position().x, 1.5f);
  const auto flashes = [&](int client) {
    return std::ranges::count_if(
        fight.gamers[client]->world.TopLevelObjects(),
        [](const Object* object) { return object->name == "Skill_Teleport"; });
  };
  fight.Run(2);
  EXPECT_EQ(flashes(0) + flashes(1), 0);
}

TEST_F(Casting, ATeleportAimsSeventyUnitsAlongAFacingAndEastForAnyOtherWord) {
  Skill& teleport = fight.Learn(hero, "Teleport", 1, 1);
  // The offset is 70 on each axis and is not scaled to a common length, so a diagonal reaches
  // further than a straight one. The words are matched exactly: "ne" in small letters falls back
  // to east just as an empty one does.
  const std::pair<const char*, Vec2> kAims[] = {
      {"N", {0, 70}},   {"NE", {70, 70}}, {"SW", {-70, -70}}, {"W", {-70, 0}},
      {"NNE", {70, 0}}, {"ne", {70, 0}},  {"", {70, 0}},
  };
  for (const auto& [facing, offset] : kAims) {
    SCOPED_TRACE(facing);
    EXPECT_EQ(teleport.TeleportTarget(facing), hero.Position() + offset);
  }
}

// The first look is taken with the numbers of the last pass, the second with fresh ones.
TEST_F(Casting, AManualUseIsRefusedWhileAttackingOnceItsNumbersAreFresh) {
  Skill& fireball = fight.Learn(hero, "Fireball", 1, Cst::COMBOBREAKER_SLOT);
  ASSERT_TRUE(fireball.instinct);
  fight.RunUntil([&] { return fireball.coolingDown <= 0; });
  // The skill still counts as instinct from its old slot, which lets the first look pass despite
  // the attack. The fresh count for slot 1 clears instinct, and the second look then refuses.
  fight.Do(hero, [&] {
    fireball.slotEquipped = 1;  // moved, and not yet counted again
    hero.isAttacking = true;
    fireball.Use(false);
  });
  EXPECT_FALSE(hero.skillBeingUsed);
  EXPECT_FALSE(fireball.instinct);
}

TEST_F(Casting, AGuestsKickShowsOneNumberOnBothClientsAndPushesTheDemonFar) {
  Player& guest = fight.Hero(1);
  Demon& demon = Foe(guest.Position() + Vec3{3, 0});
  Numbers host(fight.gamers[0]->world), seen(fight.gamers[1]->world);
  const Vec3 before = demon.Position();
  Skill& kick = fight.Learn(guest, "Kick", 1, 1);
  // The cast runs on the guest's client, so it aims at that client's copy of the demon and not at
  // the original.
  Cast(guest, kick, fight.Copy(demon, 1).Position());
  fight.RunUntil([&] {
    host.Watch();
    seen.Watch();
    // The blow reaches the two clients at different moments, so the wait lasts until each has
    // shown something. Only then does the timing of the push begin.
    return !host.shown.empty() && !seen.shown.empty();
  });
  const float pushedFor = fight.RunUntil([&] { return !demon.isKnocked; }, 3);
  WatchFor(0.5f, host);
  seen.Watch();
  EXPECT_EQ(host.shown, seen.shown);
  ASSERT_THAT(seen.shown, testing::SizeIs(1));
  EXPECT_THAT(seen.shown[0], testing::AllOf(testing::Ge(4), testing::Le(6)));
  EXPECT_NEAR(Distance(demon.Position(), before), 18, 1.5f);
  EXPECT_NEAR(pushedFor, 1, 0.15f);
}

TEST_F(Casting, AnAutocastWaitsAThirdOfItsCooldownAfterBindingAndThenKeepsItsRhythm) {
  Foe(kCentre + Vec3{10, 0});
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 5);
  // Each wait is timed from its own start: the first from the binding, the second from the first
  // use. With about 7 s between uses, a third is 2.33 s.
  EXPECT_NEAR(fight.RunUntil([&] { return fireball.numberOfUses == 1; }), 2.33f, 0.15f);
  EXPECT_NEAR(fight.RunUntil([&] { return fireball.numberOfUses == 2; }), 7.06f, 0.1f);
}

TEST_F(Casting, AShieldCastsItselfAndBlocksFourForSixSecondsEveryEighteen) {
  Skill& shield = fight.Learn(hero, "Shield", 1, 1);
  EXPECT_NEAR(fight.RunUntil([&] { return shield.numberOfUses == 1; }), 5, 0.15f);
  fight.Run(0.1);
  EXPECT_EQ(hero.physical_defense, 4);
  EXPECT_EQ(fight.Copy(hero, 1).physical_defense, 4);
  // The 0.1 s that let the effect reach both clients have already gone by, so 5.9 remain of the 6.
  // The next use follows 12 s later, which makes 18 from use to use.
  EXPECT_NEAR(fight.RunUntil([&] { return hero.physical_defense == 0; }), 5.9f, 0.1f);
  EXPECT_NEAR(fight.RunUntil([&] { return shield.numberOfUses == 2; }, 15), 12, 0.15f);
}

// It hurts as it lands, every 0.8 s for 3.5 s, and is gone about 6.5 s after landing.
TEST_F(Casting, AnArcticMistHurtsAStandingGuardianFiveTimesAndThenFades) {
  Guardian& boss = fight.AddGuardian("Minos", 1, kCentre + Vec3{12, 0});
  Numbers numbers(fight.gamers[1]->world);
  Skill& mist = fight.Learn(hero, "Arctic Mist", 1, 1);
  // Nearer than 1.8 to the guardian's feet its blows would be critical ones.
  Cast(hero, mist, boss.Position() + Vec3{0, 2.5f});
  // Turns false once the object is destroyed, which is how the wait below learns that the mist has
  // gone.
  Ref<Object> effect;
  fight.RunUntil([&] {
    for (const Ref<TravelingSkill>& area : fight.gamers[0]->world.FindAll<TravelingSkill>()) {
      if (area->skill == &mist) effect = area->parent;
    }
    return static_cast<bool>(effect);
  });
  const double appeared = fight.gamers[0]->world.clock.time;
  fight.RunUntil([&] { return numbers.Watch(), !effect; }, 10);
  EXPECT_NEAR(fight.gamers[0]->world.clock.time - appeared, 6.5, 0.5);
  // With 0.8 s between them the blows fall at about 0, 0.8, 1.6, 2.4 and 3.2 s; a sixth at 4.0
  // would be past the 3.5 s that the mist hurts.
  ASSERT_THAT(numbers.shown, testing::ElementsAre(1, 1, 1, 1, 1));
  EXPECT_LT(numbers.shownAt.front() - appeared, 0.2);
  for (size_t i = 1; i < numbers.shownAt.size(); ++i) {
    EXPECT_NEAR(numbers.shownAt[i] - numbers.shownAt[i - 1], 0.8, 0.05);
  }
}

// Each hit charges it less when there are more skills to hit with.
TEST_F(Casting, WithFourSkillsTheUltimateIsReadyAtTheNineteenthFireballHit) {
  Demon& demon = Foe(kCentre + Vec3{8, 0});
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  fight.Learn(hero, "Bolt", 1, 2);
  fight.Learn(hero, "Kick", 1, 3);
  fight.Learn(hero, "Meteor", 1, Cst::ULTIMATE_SLOT);
  // The charge of a hit depends on this count, so Bolt and Kick are learned only to bring it to
  // four and are never cast here.
  ASSERT_EQ(hero.skillList.size(), 4u);
  for (int hit = 1; hit <= 19; ++hit) {
    SCOPED_TRACE(hit);
    const int health = demon.health;
    fight.Do(hero, [&] {
      fireball.coolingDown = 0;
      fireball.StartRoutine(fireball.Cast(demon.Position()));
    });
    // Waits for the hero to be free as well as for the wound, since the next round starts its cast
    // without any check of its own.
    fight.RunUntil([&] { return demon.health < health && !hero.IsBusy(); });
    fight.Run(0.1);
    // Checked after every hit, so being ready at the eighteenth fails as surely as not being ready
    // at the nineteenth.
    EXPECT_EQ(hero.enemyHits >= static_cast<float>(hero.user->enemyHitsNeededForUltimate),
              hit == 19);
  }
}

// Stunned in its wind-up, a swing waits: the cast time stands still and so does the blow.
TEST_F(Casting, AStunInTheWindUpHoldsBackTheSwingByItsLength) {
  constexpr float kStun = 1;
  Demon& demon = Foe(hero.Position() + Vec3{3, 0});
  Numbers numbers(fight.gamers[0]->world);
  Skill& slash = fight.Learn(hero, "Slash", 1, 1);
  fight.RunUntil([&] { return slash.coolingDown <= 0; });
  const float windUp = slash.castTime;
  ASSERT_GE(windUp, 0.1f);
  Cast(hero, slash, demon.Position());
  const double castAt = fight.gamers[0]->world.clock.time;
  // The stun falls halfway through the wind-up. With a wind-up of 0.4 s, the blow would come after
  // 0.2 s, the 1 s of stun and the other 0.2 s: 1.4 s after the cast.
  fight.Run(windUp / 2);
  fight.Do(hero, [&] { slash.RequestStun(hero.view->Id(), kStun); });
  ASSERT_TRUE(hero.isStunned);
  fight.RunUntil([&] { return numbers.Watch(), !numbers.shown.empty(); }, 4);
  EXPECT_NEAR(numbers.shownAt[0] - castAt, windUp + kStun, 0.1);
  fight.RunUntil([&] { return !hero.isAttacking; }, 1);
  EXPECT_NEAR(fight.gamers[0]->world.clock.time - castAt, windUp + kStun, 0.1);
}

// Only the client that decides the projectile's hits may make the other copies explode.
TEST_F(Casting, AGuestCannotBurstTheHostsProjectile) {
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  Cast(hero, fireball, kCentre + Vec3{40, 0});
  World& hosts = fight.gamers[0]->world;
  fight.RunUntil([&] { return !hosts.FindAll<TravelingProjectile>().empty(); });
  const Ref<TravelingProjectile> flying = hosts.FindAll<TravelingProjectile>().front();
  // Sent from the guest's client through its copy of the hero, to all clients but itself, so the
  // request does reach the host, where it must be ignored.
  fight.Do(fight.Hero(1), [&] {
    fight.Copy(hero, 1).view->Call<&Character::ExplodeTargetProjectile>(rooms::Target::Others,
                                                                        flying->uniqueId);
  });
  fight.Run(0.1);
  // A destroyed missile would leave this reference empty. The 0.1 s are well short of a fireball's
  // flight, so it cannot have ended by itself.
  ASSERT_TRUE(flying);
  EXPECT_FALSE(flying->hasExploded);
}

// Luci's fireballs come in volleys: every third step is left out and the last volley ends the cast.
TEST_F(Casting, LucisFireballVolleysLeaveOutEveryThirdStep) {
  struct Volleys {
    int tier, count;
    float apart;
  };
  for (const auto [tier, count, apart] : {Volleys{4, 4, 1.6f}, Volleys{3, 3, 1.7f}}) {
    SCOPED_TRACE(tier);
    // The tier also sets the place, so the bosses of the two rounds stand 10 units apart: y is +40
    // for tier 4 and +30 for tier 3.
    Guardian& boss = fight.AddGuardian("Luci", tier, kCentre + Vec3{25, 10.f * tier});
    Skill& fireball = fight.SkillOf(boss, "Fireball");
    fight.Do(boss, [&] {
      fireball.coolingDown = 0;
      fireball.StartRoutine(fireball.Cast(hero.Position()));
    });
    // The first volley goes off within the call that starts the cast, before any time has passed.
    // Each wait below therefore runs from one volley to the next.
    EXPECT_EQ(fireball.numberOfSubUses, 1);
    for (int volley = 2; volley <= count; ++volley) {
      EXPECT_NEAR(fight.RunUntil([&] { return fireball.numberOfSubUses == volley; }), apart, 0.05f);
    }
    fight.RunUntil([&] { return boss.isTryingToCast.empty(); });
    EXPECT_EQ(fireball.numberOfSubUses, count);
    EXPECT_FALSE(Contains(boss.isCasting, &fireball));
  }
}

// Which of the arena's points the orbs of one cast fly to: the middles of its sides, its corners or
// both, by the boss's tier and the number of the use.
TEST_F(Casting, DarkMatterTakesTheSidesTheCornersOrBothByTierAndUse) {
  const Map& arena = *hero.game->map;
  std::vector<Vec3> both = arena.centers;
  // The sides come first and the corners after them. The order matters, because the aims are
  // compared with this list one by one.
  both.insert(both.end(), arena.diagonals.begin(), arena.diagonals.end());
  struct Orbs {
    int tier;
    std::vector<std::vector<Vec3>> perUse;
  };
  for (const auto& [tier, perUse] :
       {Orbs{3, {arena.centers, arena.diagonals, both}}, Orbs{5, {arena.centers, both}}}) {
    SCOPED_TRACE(tier);
    Guardian& boss = fight.AddGuardian("Medusa", tier, kCentre + Vec3{25, 10.f * tier});
    Skill& orbs = fight.SkillOf(boss, "Dark Matter");
    // Kept across the uses, so an orb still flying from the last use is not counted again for the
    // next.
    std::vector<Ref<TravelingProjectile>> seen;
    for (size_t use = 0; use < perUse.size(); ++use) {
      SCOPED_TRACE(use);
      const int before = orbs.numberOfSubUses;
      fight.Do(boss, [&] {
        orbs.coolingDown = 0;
        orbs.StartRoutine(orbs.Cast(hero.Position()));
      });
      // They come through the server to every client, the guest's included.
      std::vector<Vec3> aims;
      // Looks for a full second instead of stopping at the expected count, so that orbs beyond it
      // are noticed too.
      const double until = fight.gamers[1]->world.clock.time + 1;
      fight.RunUntil([&] {
        for (const Ref<TravelingProjectile>& orb :
             fight.gamers[1]->world.FindAll<TravelingProjectile>()) {
          // The guest's client holds its own copy of the skill, so the two are matched by view id
          // and not by address.
          if (orb->skill->view->Id() != orbs.view->Id() || Contains(seen, orb)) continue;
          seen.push_back(orb);
          aims.push_back(orb->target);
        }
        return fight.gamers[1]->world.clock.time >= until;
      });
      // The counter runs on from use to use, so only its growth is compared: one sub-use for each
      // orb.
      EXPECT_EQ(orbs.numberOfSubUses - before, Count(perUse[use]));
      ASSERT_EQ(aims.size(), perUse[use].size());
      for (size_t orb = 0; orb < aims.size(); ++orb)
        EXPECT_NEAR(Distance(aims[orb], perUse[use][orb]), 0, 1);
    }
  }
}

TEST_F(Casting, ACooldownMustHaveRunOutAndIsLongerForAShadeOrABuff) {
  Demon& demon = Foe(kCentre + Vec3{8, 0});
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  // Sets the cooldown to an exact value once the hero is free, so that nothing but this value can
  // decide whether the cast goes through.
  const auto castWith = [&](float left) {
    fight.RunUntil([&] { return !hero.IsBusy(); });
    fight.Do(hero, [&] {
      fireball.coolingDown = left;
      fireball.StartRoutine(fireball.Cast(demon.Position()));
    });
  };
  // Even a hundredth of a second left refuses the cast, while exactly 0 lets it through.
  castWith(0.01f);
  EXPECT_EQ(fireball.numberOfUses, 0);
  castWith(0);
  EXPECT_EQ(fireball.numberOfUses, 1);
  EXPECT_NEAR(fireball.coolingDown, 4, 0.05f);
  hero.isShade = true;
  castWith(-1);
  hero.isShade = false;
  EXPECT_EQ(fireball.numberOfUses, 2);
  // Half as long again as the 4 s of the cast before. The flag is taken back right after the cast,
  // so the shield below is measured without it.
  EXPECT_NEAR(fireball.coolingDown, 6, 0.05f);

  // A buff cooling down while it lasts, whoever casts it.
  Skill& shield = fight.Learn(hero, "Shield", 1, 2);
  fight.RunUntil([&] { return shield.numberOfUses == 1; });
  EXPECT_NEAR(shield.coolingDown, shield.cooldown + shield.duration, 0.05f);
}

TEST_F(Casting, ADodgeLeavesItsTrapWhereItStandsAndLeapsAwayOnlyFromAnEnemy) {
  Skill& dodge = fight.Learn(hero, "Dodge", 1, 1);
  const Vec3 start = hero.Position();
  const auto traps = [&] { return fight.gamers[0]->world.FindAll<TravelingProjectile>(); };
  Cast(hero, dodge, {});
  fight.RunUntil([&] { return !traps().empty(); });
  EXPECT_NEAR(Distance(traps().front()->target, start), 0, 0.5f);
  fight.Run(1);
  EXPECT_NEAR(Distance(hero.Position(), start), 0, 0.1f);

  // Placed only now, so the first cast had no enemy to leap from. This one stands to the east, so
  // the leap must go west.
  Foe(start + Vec3{4, 0});
  Cast(hero, dodge, {});
  fight.Run(1);
  EXPECT_LT(hero.Position().x, start.x - 5);
}

// The one furthest away, but not beyond reach; a guardian or a player comes before any demon.
TEST_F(Casting, AFurthestAimTakesTheFurthestWithinReachAndElseTheNearest) {
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  const Vec3 here = hero.Position();
  Demon& first = Foe(here + Vec3{80, 0});
  Demon& second = Foe(here + Vec3{60, 0});
  // At 80 units the first is out of reach, so the second at 60 is the furthest that counts. Once
  // moved to 4 and 8 units, both are within reach and the second is still the further one.
  EXPECT_EQ(fireball.FindEnemy(true, true), &second);
  fight.Do(first, [&] { first.SetPosition(here + Vec3{4, 0}); });
  fight.Do(second, [&] { second.SetPosition(here + Vec3{-8, 0}); });
  EXPECT_EQ(fireball.FindEnemy(true, true), &second);
  EXPECT_EQ(fireball.FindEnemy(false, true), &first);
  Guardian& boss = fight.AddGuardian("Minos", 1, here + Vec3{0, -9});
  // The guardian is 9 units away, further than both demons, and yet it is chosen. With the second
  // argument false that precedence is gone and the demon at 4 units wins.
  EXPECT_EQ(fireball.FindEnemy(false, true), &boss);
  EXPECT_EQ(fireball.FindEnemy(false, false), &first);
}

TEST_F(Casting, AHealAimsAtAHurtCasterFirstAndElseAtTheNearestHurtAlly) {
  Skill& heal = fight.Learn(hero, "Heal", 1, 1);
  // The hero aims on client 0, so the position to expect is that of the guest's copy there. The
  // short runs after each wound let the lost health arrive before the aim is taken.
  Player& guest = fight.Copy(fight.Hero(1), 0);
  fight.Hurt(fight.Hero(1), 50);
  fight.Run(0.2);
  EXPECT_EQ(heal.FinalClickTarget(true, true), guest.Position());
  fight.Hurt(hero, 50);
  fight.Run(0.2);
  EXPECT_EQ(heal.FinalClickTarget(true, true), hero.Position());
}

// Its last moment after going off, a wall still strikes what steps into it, critically at its middle.
TEST_F(Casting, AWallThatHasGoneOffStrikesWhatMeetsItsMiddleCritically) {
  Demon& demon = Foe(kCentre + Vec3{30, 0});
  Skill& wall = fight.Learn(hero, "Lightning Wall", 1, 1);
  Cast(hero, wall, kCentre + Vec3{6, 0});
  World& hosts = fight.gamers[0]->world;
  fight.RunUntil([&] { return !hosts.FindAll<TravelingProjectile>().empty(); });
  fight.Run(1.2);  // armed by now
  const Ref<TravelingProjectile> standing = hosts.FindAll<TravelingProjectile>().front();
  // Both happen in one Do, because the wall is only there for a moment after going off. The demon
  // lands on its exact middle, well within the critical 1.8.
  fight.Do(hero, [&] {
    standing->Explode();
    demon.view->Teleport(standing->Position());
  });
  fight.Run(0.2);
  const auto numbers = hosts.FindAll<DamageDone>();
  ASSERT_THAT(numbers, testing::SizeIs(1));
  EXPECT_THAT(numbers[0]->text->text, testing::MatchesRegex("<b>[0-9]+ !</b>"));
  EXPECT_LT(demon.health, kSturdy);
}

// A missile without a path of its own waits where it was let go, until something sets it off.
TEST_F(Casting, AProjectileWithNeitherPathStaysWhereItStarts) {
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  const Vec3 from = hero.Position();
  fight.Do(hero, [&] {
    // The word names neither of the paths that a missile can take. SetSkill is then called
    // directly on all clients, so that the start is known exactly.
    fireball.projectileMovement = "still";
    hero.view->Call<&Character::SetSkill>(rooms::Target::All, fireball.view->Id(), from,
                                          from + Vec3{10, 0}, "1", false, 0);
  });
  fight.Run(2);
  const auto flying = fight.gamers[0]->world.FindAll<TravelingProjectile>();
  ASSERT_THAT(flying, testing::SizeIs(1));
  EXPECT_FALSE(flying[0]->hasExploded);
  EXPECT_LT(Distance(flying[0]->parent->Position(), from), 0.01f);
}

// A budget of -1 never runs out; one of 0 ends at the first enemy, unless the missile may pierce
// demons. Each enemy that it meets counts, also those that it goes through.
TEST_F(Casting, AMissilesPierceBudgetDecidesWhereItEnds) {
  // Here hit is both the number of demons wounded and the number that the missile has met.
  struct Case {
    int pierce;
    bool piercesDemons;
    size_t hit;
  };
  const Case cases[] = {{-1, false, 3}, {0, false, 1}, {0, true, 3}, {1, false, 2}};
  const std::vector<Ref<Demon>> row = {&Foe(kCentre + Vec3{6, 0}), &Foe(kCentre + Vec3{9, 0}),
                                       &Foe(kCentre + Vec3{12, 0})};
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  World& hosts = fight.gamers[0]->world;
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::Message() << each.pierce << (each.piercesDemons ? " through demons" : ""));
    // Healed before each round, since a demon counts as wounded when it has less than full health,
    // whichever round the wound came from.
    for (const Ref<Demon>& demon : row) fight.Do(*demon, [&] { demon->health = kSturdy; });
    int met = 0;
    fight.Do(hero, [&] {
      fireball.finalMaxPierce = each.pierce;
      fireball.canPierceDemons = each.piercesDemons;
      hero.view->Call<&Character::SetSkill>(rooms::Target::All, fireball.view->Id(), hero.Position(),
                                            kCentre + Vec3{16, 0}, "1", false, 0);
    });
    fight.RunUntil([&] {
      const auto flying = hosts.FindAll<TravelingProjectile>();
      // Read on every step while the missile exists, because the count goes with it. What remains
      // is the value of its last step.
      if (!flying.empty()) met = flying.front()->targetPierced;
      return flying.empty();
    });
    fight.Run(0.2);
    const auto wounded = std::ranges::count_if(row, [](const Ref<Demon>& demon) {
      return demon->health < kSturdy;
    });
    EXPECT_EQ(static_cast<size_t>(wounded), each.hit);
    EXPECT_EQ(static_cast<size_t>(met), each.hit);
  }
}

// On its way back to the caster a missile hits those that it met on its way out only when its skill
// lets it.
TEST_F(Casting, AMissileComingBackHitsAgainOnlyWhenItsSkillLetsIt) {
  Foe(kCentre + Vec3{8, 0});
  Skill& fireball = fight.Learn(hero, "Fireball", 1, 1);
  World& hosts = fight.gamers[0]->world;
  for (const bool again : {true, false}) {
    SCOPED_TRACE(again);
    Numbers numbers(hosts);
    // Puts the numbers still on screen into seen, so that they are passed over from now on;
    // clearing shown then lets the count for this round start at zero.
    numbers.Watch();  // those of the last round
    numbers.shown.clear();
    fight.Do(hero, [&] {
      // Without an endless budget the missile would end at the demon on its way out and never come
      // back to meet it again.
      fireball.finalMaxPierce = SkillDefinition::kUnlimitedPierce;
      fireball.backToCaster = true;
      fireball.backToCasterCanHitAgain = again;
      hero.view->Call<&Character::SetSkill>(rooms::Target::All, fireball.view->Id(), hero.Position(),
                                            kCentre + Vec3{16, 0}, "1", false, 0);
    });
    fight.RunUntil([&] {
      numbers.Watch();
      return hosts.FindAll<TravelingProjectile>().empty();
    });
    EXPECT_THAT(numbers.shown, testing::SizeIs(again ? 2 : 1));
  }
}

}  // namespace
}  // namespace tharn
