// An explosion as a hit area: whom it hurts, for how long after it is first touched, when its blow
// is a critical one, and on which client.
#include "game/skills/traveling_hit.h"

#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/battle_ui/damage_done.h"
#include "game/skills/effect_steps.h"
#include "support/game/skirmish.h"

namespace tharn {
namespace {

constexpr Vec3 kBlastAt = Skirmish::kCentre + Vec3{12, 0};
constexpr Vec3 kFarAway = Skirmish::kCentre + Vec3{-30, 10};
constexpr int kSturdy = 100000;

// A bare hit area that lives for as long as the shortest explosion.
const Template kBlast{"Blast", [](Object& root) {
                        root.Add<CircleCollider>(4.f).role = Collider::Role::Trigger;
                        root.Add<TravelingHit>();
                      }};

class Explosion : public testing::Test {
 protected:
  // It faces the caster, so that no blow of a physical skill comes from behind.
  Demon& Foe(Vec3 at) {
    Demon& demon = fight.AddDemon("blue_spider", at);
    fight.Do(demon, [&] {
      demon.health = demon.maxHealth = kSturdy;
      demon.lastCardinal = "W";
    });
    return demon;
  }

  void MoveTo(Demon& demon, Vec3 at) {
    fight.Do(demon, [&] { demon.view->Teleport(at); });
  }

  // With a fire trap's numbers, which explode at twice their width.
  TravelingHit& Blast(Skill& skill, Vec3 at = kBlastAt) {
    Ref<TravelingHit> area;
    fight.Do(*skill.caster, [&] {
      const auto before = skill.caster->GetWorld().FindAll<TravelingHit>();
      SpawnExplosion(kBlast, skill, at, 1, 0, 0);
      for (const Ref<TravelingHit>& each : skill.caster->GetWorld().FindAll<TravelingHit>()) {
        if (!Contains(before, each)) area = each;
      }
    });
    return *area;
  }

  int HitsOn(const Skill& skill, Demon& demon) {
    return static_cast<int>(std::ranges::count(skill.victims, Ref<Character>(&demon)));
  }

  // Notes the texts of the damage numbers that the caster's client shows, in order.
  void Run(float seconds) {
    float elapsed = 0;
    fight.RunUntil([&] {
      for (const Ref<DamageDone>& number : fight.gamers[0]->world.FindAll<DamageDone>()) {
        if (Contains(seen_, number) || number->text->text.empty()) continue;
        seen_.push_back(number);
        numbers.push_back(number->text->text);
      }
      elapsed += fight.gamers[0]->world.clock.delta;
      return elapsed >= seconds;
    });
  }

  Skirmish fight{{.players = 2}};
  Player& hero = fight.Hero(0);
  Skill& trap = OnlyATrap();
  std::vector<std::string> numbers;

 private:
  Skill& OnlyATrap() {
    fight.HoldEnemies();
    fight.Disarm();
    return fight.Learn(hero, "Fire Trap", 1, 1);
  }

  std::vector<Ref<DamageDone>> seen_;
};

TEST_F(Explosion, HitsEachUnitOnceThatTouchesItWithinAMomentOfTheFirstTouch) {
  Demon& first = Foe(kBlastAt);
  Demon& soon = Foe(kFarAway);
  Demon& late = Foe(kFarAway + Vec3{0, 8});
  fight.Run(0.2);

  Blast(trap);
  fight.Run(0.05);
  MoveTo(first, kFarAway + Vec3{0, -8});
  fight.Run(0.05);
  MoveTo(first, kBlastAt);
  MoveTo(soon, kBlastAt + Vec3{1, 0});
  fight.Run(0.2);
  MoveTo(late, kBlastAt - Vec3{1, 0});
  fight.Run(0.3);

  EXPECT_EQ(HitsOn(trap, first), 1);
  EXPECT_EQ(HitsOn(trap, soon), 1);
  EXPECT_EQ(HitsOn(trap, late), 0);
  EXPECT_LT(first.health, kSturdy);
  EXPECT_EQ(late.health, kSturdy);
}

// Without a first touch nothing closes it: a unit that comes in near its end is still hit.
TEST_F(Explosion, StaysOpenUntilItIsFirstTouched) {
  Demon& demon = Foe(kFarAway);
  fight.Run(0.2);
  Blast(trap);
  fight.Run(0.4);
  MoveTo(demon, kBlastAt);
  fight.Run(0.2);
  EXPECT_EQ(HitsOn(trap, demon), 1);
}

TEST_F(Explosion, IsCriticalAtItsHeartUnlessPhysical) {
  Foe(kBlastAt + Vec3{0, 1.7f});
  fight.Run(0.2);
  Blast(trap);
  Run(0.3);
  Blast(trap, kBlastAt + Vec3{0, 3.6f});  // 1.9 the other way
  Run(0.3);
  fight.Do(hero, [&] { trap.types.emplace_back("physical"); });
  Blast(trap);
  Run(0.3);

  ASSERT_THAT(numbers, testing::SizeIs(3));
  EXPECT_THAT(numbers[0], testing::HasSubstr(" !"));
  EXPECT_THAT(numbers[1], testing::Not(testing::HasSubstr("!")));
  EXPECT_THAT(numbers[2], testing::Not(testing::HasSubstr("!")));
}

// Every client has its own copy of an explosion, and only the caster's deals the blow.
TEST_F(Explosion, HurtsOnlyFromTheCastersClientAndOnlyWhenItHasAnExplosionsDamage) {
  Demon& demon = Foe(kBlastAt);
  fight.Run(0.3);
  Skill& copy = *fight.gamers[1]->Rooms().Find<Skill>(trap.view->Id());
  TravelingHit& seen = Blast(copy);
  fight.Run(0.3);
  ASSERT_THAT(seen.hasCollided, testing::SizeIs(1));
  EXPECT_TRUE(seen.hasCollided[0] == &fight.Copy(demon, 1));
  EXPECT_EQ(demon.health, kSturdy);

  for (const auto& unbound : {std::pair(0.f, false), std::pair(1.f, true)}) {
    fight.Do(hero, [&] {
      trap.explodeDamageMod = unbound.first;
      trap.canMultiHitSameTarget = unbound.second;
    });
    EXPECT_FALSE(Blast(trap).skill);
    Run(0.3);
  }
  EXPECT_EQ(demon.health, kSturdy);
  EXPECT_THAT(numbers, testing::IsEmpty());
}

}  // namespace
}  // namespace tharn
