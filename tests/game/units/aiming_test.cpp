// Whether a skill reaches an enemy, and where to aim or run to meet one that moves.
#include <gmock/gmock.h>

#include "base/log.h"
#include "engine/physics/collider.h"
#include "game/units/map.h"
#include "support/game/skirmish.h"

namespace tharn {
namespace {

constexpr Vec3 kCentre = Skirmish::kCentre;

// The player aims, at a demon that stands where it is put and runs only as a test says.
class AimAndReach : public testing::Test {
 protected:
  AimAndReach() {
    fight.HoldEnemies();
    enemy = &fight.AddDemon("blue_spider");
    fight.Do(hero, [&] { hero.SetPosition(kCentre); });
  }

  // A skill of the hero's with only these tags and timings.
  Skill& Shaped(std::vector<std::string> types) {
    skill.types = std::move(types);
    skill.needsTarget = true;
    skill.range = skill.aoe = 0;
    skill.castTime = skill.finalTimeToActivation = skill.travelingTime = 0;
    skill.finalTravelingSpeed = skill.moveSpeed = 0;
    return skill;
  }

  // Puts the enemy so that the nearest point of its body lies `gap` from the hero along `way`.
  void PutEnemy(Vec2 way, float gap) {
    const float radius = enemy->myCollider->Bounds().Width() / 2;
    fight.Do(*enemy, [&] { enemy->SetPosition(kCentre + way * (gap + radius)); });
  }
  void Run(Vec2 heading, float speed) {
    enemy->currentSpeed = speed;
    enemy->currentDestination = enemy->Position() + heading * 100;
  }
  bool Reaches() { return hero.IsWayInRange(skill, *enemy); }
  Vec2 Aim(float setSpeed = -1) {
    Vec2 point;
    fight.Do(hero, [&] { point = hero.SmartAim(skill, *enemy, 45, setSpeed); });
    return point;
  }
  // Degrees between the enemy's direction and the point's, as the hero sees them.
  float Lead(Vec2 point) {
    return (point - hero.Position().XY()).Angle() -
           (enemy->Position() - hero.Position()).XY().Angle();
  }

  Skirmish fight;
  Player& hero = fight.Hero();
  Skill& skill = fight.SkillOf(hero, "Fireball");
  Demon* enemy = nullptr;
};

// A reach is an ellipse about half as tall as wide, a little short of the range or area; a melee
// skill is measured between the bodies.
TEST_F(AimAndReach, EachKindOfSkillReachesAsFarAsItsOwnMeasure) {
  struct Case {
    const char* what;
    std::vector<std::string> types;
    float range, aoe;
    Vec2 way;
    float gap;
    bool reaches;
  };
  const Vec2 east{1, 0}, north{0, 1};
  const Case cases[] = {
      {"range 14 reaches 10", {"projectile"}, 14, 0, east, 10, true},
      {"and a hair more", {"projectile"}, 14, 0, east, 10.02f, true},
      {"but no further", {"projectile"}, 14, 0, east, 10.1f, false},
      {"upwards 0.55 of it", {"projectile"}, 14, 0, north, 5.5f, true},
      {"and not 10", {"projectile"}, 14, 0, north, 5.6f, false},
      {"all around by its area", {"attack", "360"}, 100, 26, east, 10, true},
      {"not by its range", {"attack", "360"}, 100, 26, east, 10.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shaped(c.types);
    skill.range = c.range;
    skill.aoe = c.aoe;
    PutEnemy(c.way, c.gap);
    EXPECT_EQ(Reaches(), c.reaches);
  }

  // A melee skill reaches aoe / 2.9 between the bodies, or at least 1, whatever its range.
  Shaped({"attack"});
  skill.range = 100;
  const float heroHalf = hero.myCollider->Bounds().Width() / 2;
  const std::pair<float, float> melee[] = {{29, 10}, {2, 1}};
  for (const auto& [aoe, reach] : melee) {
    SCOPED_TRACE(aoe);
    skill.aoe = aoe;
    PutEnemy(east, heroHalf + reach - 0.05f);
    EXPECT_TRUE(Reaches());
    PutEnemy(east, heroHalf + reach + 0.05f);
    EXPECT_FALSE(Reaches());
  }
}

TEST_F(AimAndReach, WithoutAnEnemyOrForAHelpNeedingNoneAnySkillReaches) {
  Shaped({"projectile"});
  PutEnemy({1, 0}, 50);
  std::vector<Log::Level> heard;
  {
    const Log::Listener listener(
        [&](Log::Level level, std::string_view) { heard.push_back(level); });
    EXPECT_TRUE(hero.IsWayInRange(skill, {}));
  }
  EXPECT_THAT(heard, testing::ElementsAre(Log::Level::Debug)) << "the missing target is told";
  EXPECT_FALSE(Reaches());
  Shaped({"heal"});
  EXPECT_TRUE(hero.IsWayInRange(skill, hero));
  EXPECT_FALSE(Reaches());
  skill.needsTarget = false;
  EXPECT_TRUE(Reaches());
}

// The aim runs ahead by the time the skill takes to arrive: its cast, its delay and its flight.
TEST_F(AimAndReach, TheAimLeadsARunningEnemyByTheTimeTheSkillTakes) {
  Shaped({"projectile"});
  skill.castTime = 0.5f;
  skill.finalTimeToActivation = 0.3f;
  skill.travelingTime = 0.2f;
  PutEnemy({1, 0}, 19);
  const Vec2 there = enemy->Position().XY();
  const Vec2 north{0, 1};

  EXPECT_EQ(Aim(), there) << "it stands";
  Run(north, 2);
  EXPECT_NEAR(Distance(Aim(), there + north * 2), 0, 1e-4);
  EXPECT_NEAR(Distance(Aim(3), there + north * 3), 0, 1e-4) << "at a speed that is given";
  EXPECT_EQ(Aim(0), there) << "at a speed of 0";

  // A skill that flies adds its time per unit of the way to the first guess.
  skill.finalTravelingSpeed = 0.05f;
  const float flight = 0.05f * Distance(hero.Position().XY(), there + north * 2);
  EXPECT_NEAR(Distance(Aim(), there + north * 2 * (1 + flight)), 0, 1e-4);

  // A skill that carries its caster adds the walk there.
  skill.finalTravelingSpeed = 0;
  skill.types.push_back("movement");
  const float walk = Distance(hero.Position().XY(), there + north * 2) * hero.MoveAnimTime(0);
  EXPECT_NEAR(Distance(Aim(), there + north * 2 * (1 + walk)), 0, 1e-4);
}

TEST_F(AimAndReach, TheAimStaysWithinTheArenaAndCloseToTheEnemysDirection) {
  Shaped({"projectile"});
  skill.castTime = 1;
  PutEnemy({0, 1}, 3);
  Run({0, 1}, 1000);
  EXPECT_TRUE(fight.Stage().map->innerCollider->Contains(Aim()));

  PutEnemy({1, 0}, 19);
  Run({0, 1}, 30);
  EXPECT_NEAR(Lead(Aim()), 45, 0.01);
  EXPECT_NEAR(Distance(Aim(), hero.Position().XY()), Distance(enemy->Position(), hero.Position()),
              1e-3);
  Shaped({"attack"});
  skill.castTime = 1;
  EXPECT_NEAR(Lead(Aim()), 15, 0.01) << "a melee skill keeps closer";
  Run({0, -1}, 30);
  EXPECT_NEAR(Lead(Aim()), -15, 0.01);
}

// To meet a runner, the hero heads for where it will be once the hero has walked that far.
TEST_F(AimAndReach, TheWayToARunnerLeadsItByTheWalk) {
  PutEnemy({1, 0}, 19);
  const Vec2 here = hero.Position().XY();
  const Vec2 there = enemy->Position().XY();
  Vec2 way;
  const auto meet = [&] {
    fight.Do(hero, [&] { way = hero.SmartMove(*enemy); });
    return way;
  };
  EXPECT_EQ(meet(), there) << "it stands";

  Run({0, 1}, 0.5f);
  const float pace = hero.MoveAnimTime(hero.moveSpeed);
  const float firstWalk = pace * Distance(here, enemy->currentDestination.XY());
  const Vec2 firstGuess = there + Vec2{0, firstWalk * 0.5f};
  const Vec2 expected = there + Vec2{0, pace * Distance(here, firstGuess) * 0.5f};
  EXPECT_NEAR(Distance(meet(), expected), 0, 1e-4);

  Run({0, 1}, 200);
  EXPECT_NEAR(Lead(meet()), 45, 0.01);
}

}  // namespace
}  // namespace tharn
