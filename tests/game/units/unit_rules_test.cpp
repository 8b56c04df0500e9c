// The units' arithmetic that needs no battle.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "base/lists.h"
#include "engine/render/image.h"
#include "game/data/cst.h"
#include "game/units/character.h"
#include "game/units/level_offer.h"
#include "scenes/templates/bars.h"
#include "support/test_world.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAre;

TEST(UnitStats, DemonsGrowWithTierRankAndStage) {
  struct Case {
    const char* kind;
    int tier, elite;
    StageConditions stage;
    int health;
    float power, speed;
  };
  const Case cases[] = {
      {"blue_spider", 1, 1, {.mode = "tharn"}, 4, -25, -35},
      {"blue_spider", 2, 1, {.mode = "tharn"}, 6, -15, -26},
      {"blue_spider", 1, 1, {.mode = "survivor", .survivorStage = 1}, 3, -45, -45},
      {"wasp", 1, 3, {.mode = "world", .players = 2}, 48, 195, 15},
      {"scorpion", 1, 1, {.mode = "tharn", .difficulty = 3}, 46, 42, -20},
      {"eye_spider_red", 1, 1, {.mode = "competitive"}, 14, -10, -30},
      {"wasp", 1, 1, {.mode = "test"}, 100'000'000, -100, 15},
  };
  // A fixed seed gives the same speeds on every run.
  Random random(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " in " << c.stage.mode);
    const UnitStats stats = DemonStats(c.kind, c.tier, c.elite, c.stage, random).stats;
    EXPECT_EQ(stats.maxHealth, c.health);
    EXPECT_EQ(stats.power, c.power);
    // The speed has a random part: anything from 10 below to 9 above the listed value passes, so
    // -35 allows -45 to -26. Health and power have none and are compared exactly.
    EXPECT_NEAR(stats.moveSpeed, c.speed - 0.5f, 9.5f);
  }
}

TEST(UnitStats, GuardiansFollowTheModeAndThePlayers) {
  struct Case {
    const char* name;
    int tier;
    StageConditions stage;
    int health;
    float power;
  };
  // The last three rows differ only in the rules of the match: Cerberus keeps a power of 105 while
  // its health goes from 80 to 108 under the old system and to 52 in a draft.
  const Case cases[] = {
      {"Cerberus", 1, {.mode = "tharn", .level = 1}, 60, 79},
      {"Minos", 2, {.mode = "tharn", .level = 22, .guardianGroups = 1}, 616, 292.5f},
      {"Luci", 1, {.mode = "tharn", .level = 60, .guardianGroups = 1}, 1740, 295},
      {"Nimrod", 1, {.mode = "survival", .players = 2}, 180, 143},
      {"Phlegyas", 1, {.mode = "survivor", .survivorStage = 2}, 73, 85},
      {"Vulpyro", 1, {.mode = "survivor", .survivorStage = 4}, 200, 285},
      {"Medusa", 1, {.mode = "survivor", .survivorStage = 6}, 286, 150},
      {"Cerberus", 1, {.mode = "competitive"}, 80, 105},
      {"Cerberus", 1, {.mode = "competitive", .oldSystem = true}, 108, 105},
      {"Cerberus", 1, {.mode = "draft"}, 52, 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " in " << c.stage.mode);
    const UnitStats stats = GuardianStats(c.name, c.tier, c.stage);
    EXPECT_EQ(stats.maxHealth, c.health);
    EXPECT_FLOAT_EQ(stats.power, c.power);
  }
  EXPECT_EQ(GuardianStats("Glacius", 6, {}).SlowResist, 95);
  EXPECT_THAT(GuardianKit("Nimrod", 2), ElementsAre("Cleave", "Crush", "Heal"));
}

TEST(UnitStats, AbsurdStagesSaturateInsteadOfOverflowing) {
  // Tier and difficulty are each close to the largest int, 2147483647, so multiplying them as ints
  // would overflow, which is undefined. The health has to stop at that largest value.
  const StageConditions stage{.mode = "tharn", .players = 4, .difficulty = 2'000'000'000};
  EXPECT_EQ(GuardianStats("Luci", 2'000'000'000, stage).maxHealth, std::numeric_limits<int>::max());
}

TEST(UnitStats, PetsGrowWithTierAndLevelAndWeakenWhenHungry) {
  const UnitStats pup = PetStats("Cerberus", 1, 1);
  EXPECT_EQ(pup.maxHealth, 80);
  EXPECT_FLOAT_EQ(pup.power, 18);
  // Compared exactly on purpose. EXPECT_FLOAT_EQ forgives a few steps in the last place, which is
  // all that adding the two parts in another way might change.
  EXPECT_EQ(pup.stunTime, 0.094f) << "the tier's step and the level's, each on its own";
  // Hunger halves the power, from 18 to 9.
  EXPECT_FLOAT_EQ(PetStats("Cerberus", 1, 1, true).power, 9);
  EXPECT_EQ(PetStats("Glacius", 3, 5).maxHealth, 1814);
}

// Keeps the order of the offer and also its empty places, which hold empty strings.
std::vector<std::string> Choices(const NewSkillChoice& offer) {
  return {offer.choice1, offer.choice2, offer.choice3};
}

TEST(LevelOffer, NewSkillsSuitTheCharacter) {
  Random random(1);
  std::set<std::string> seen;
  std::map<int, int> masteries;
  constexpr int kOffers = 200;
  for (int i = 0; i < kOffers; ++i) {
    // With 4 as the first argument the offer holds new skills; the tests below use 2 to get
    // masteries.
    const NewSkillChoice offer = MakeLevelOffer(4, {{"Slash"}}, "Uruk", 1, random);
    ASSERT_FALSE(offer.is_mastery);
    const std::vector<std::string> choices = Choices(offer);
    // A set drops repeats, so a size of 3 means that no offer names the same skill twice.
    ASSERT_EQ(std::set(choices.begin(), choices.end()).size(), 3u);
    seen.insert(choices.begin(), choices.end());
    for (const int mastery :
         {offer.mastery_skill_1, offer.mastery_skill_2, offer.mastery_skill_3}) {
      ++masteries[mastery];
    }
  }
  // Slash is already held and the other named skills are not for this character. The empty string
  // would mean a place left unfilled.
  for (const char* barred : {"Slash", "Heal", "Surge", "Shield", "Smoke", ""}) {
    EXPECT_FALSE(seen.contains(barred)) << barred;
  }
  // The 200 offers name 600 skills, about 28 for each of the 21, so every skill that can be
  // offered is practically sure to turn up. A skill added to or taken from the pool changes this
  // number.
  EXPECT_EQ(seen.size(), 21u);
  // 70, 24 and 6 in a hundred.
  EXPECT_THAT(masteries, testing::ElementsAre(testing::Key(1), testing::Key(2), testing::Key(3)));
  // Shares of the 600 mastery values drawn. The tolerances are a little over three standard
  // deviations, so they hold for nearly any seed.
  EXPECT_NEAR(masteries[1] / (3.0 * kOffers), 0.70, 0.06);
  EXPECT_NEAR(masteries[3] / (3.0 * kOffers), 0.06, 0.035);
}

TEST(LevelOffer, MasteriesLeaveOutWhatIsFinishedWhileThereIsAChoice) {
  Random random(1);
  // A is finished by its level and B by its flag, which leaves exactly three. The names are
  // therefore certain and only their order is random.
  const std::vector<HeldSkill> held{{"A", 10}, {"B", 2, true}, {"C", 1}, {"D", 1}, {"E", 1}};
  const NewSkillChoice offer = MakeLevelOffer(2, held, "Diana", 30, random);
  EXPECT_THAT(Choices(offer), UnorderedElementsAre("C", "D", "E"));
  // Each of the three stands at 1, so whichever comes third is offered 2.
  EXPECT_EQ(offer.mastery_skill_3, 2);

  // With nothing unfinished left, the finished skill is offered after all, one level higher at 11,
  // and the other two places stay empty.
  const NewSkillChoice fallback = MakeLevelOffer(2, {{"A", 10}}, "Diana", 30, random);
  EXPECT_THAT(Choices(fallback), ElementsAre("A", "", ""));
  EXPECT_EQ(fallback.mastery_skill_1, 11);
  // The first argument asks for new skills, yet a character who already holds fourteen gets
  // masteries.
  EXPECT_TRUE(MakeLevelOffer(4, std::vector<HeldSkill>(14, {"A"}), "Diana", 1, random).is_mastery);
}

TEST(Aiming, ALeadIsCappedOnTheSideThatTheEnemyRunsTo) {
  // Caster at the origin, enemy at (10, 0) and a limit of 45 degrees, so the angle returned is the
  // lead itself, positive above the line to the enemy.
  const auto angleOf = [](Vec2 wanted) {
    return Character::ApplyMaxAngle({}, {10, 0}, wanted, 45).Angle();
  };
  // About 14 degrees is within the limit, so the point comes back untouched, even its distance.
  EXPECT_EQ(Character::ApplyMaxAngle({}, {10, 0}, {20, 5}, 45), (Vec2{20, 5}));
  EXPECT_NEAR(angleOf({1, 9}), 45, 0.01);
  EXPECT_NEAR(angleOf({1, -9}), -45, 0.01);
  // A point behind the caster counts by its angle to the line through caster and enemy: 180 - 170
  // = 10, which is under the limit and stays on the upper side.
  EXPECT_NEAR(angleOf(Vec2::FromAngle(170)), 10, 0.01);
  EXPECT_NEAR(Character::ApplyMaxAngle({}, {10, 0}, {-3, 40}, 45).Length(), 10, 1e-4)
      << "a turned point keeps the enemy's distance";
  // Next to the caster there is no direction to keep to.
  EXPECT_EQ(Character::ApplyMaxAngle({}, {1e-8f, 0}, {0, 5e-8f}, 45), (Vec2{0, 5e-8f}));
}

TEST(Bar, SaysWhatChangedInTheOrderItHappened) {
  TestWorld world;
  Ref<Lifewell> bar;
  world.Make([&](Object& root) { bar = BuildBar(root, {6, 1}, 0); });
  std::vector<std::string> heard;
  // All three handlers write to one list, so it records the order between different events as well
  // as their values.
  bar->OnIsAliveChanged.Connect([&](bool alive) { heard.push_back(alive ? "alive" : "dead"); });
  bar->OnCurrentHealthChanged.Connect([&](HealthChange e) {
    heard.push_back(fmt::format("{} {} {}", e.previous, e.current, e.percentage));
  });
  bar->OnMaximumHealthChanged.Connect([&](MaximumHealthChange e) {
    heard.push_back(fmt::format("max {} {}", e.previous, e.current));
  });

  struct Case {
    float current;
    bool alive;
    std::function<void(Lifewell&)> change;
    std::vector<std::string> heard;
    float after;
  };
  // Death and revival are told before the change of health. Rising from -10 by 50 tells of health
  // twice, first with 40 as both values, then from -10 to 40. A dead bar hit through
  // AddToCurrentHealth stays at -10 but still reports; through GotHitFor it is silent. A higher
  // maximum leaves the current health alone.
  const Case cases[] = {
      {20, true, [](Lifewell& b) { b.AddToCurrentHealth(0); }, {}, 20},
      {20, true, [](Lifewell& b) { b.AddToCurrentHealth(-30); }, {"dead", "20 -10 -10"}, -10},
      {-10,
       false,
       [](Lifewell& b) { b.AddToCurrentHealth(50); },
       {"alive", "40 40 40", "-10 40 40"},
       40},
      {90, true, [](Lifewell& b) { b.AddToCurrentHealth(500); }, {"90 100 100"}, 100},
      {-10, false, [](Lifewell& b) { b.AddToCurrentHealth(-30); }, {"-10 -10 -10"}, -10},
      {-10, false, [](Lifewell& b) { b.GotHitFor(30); }, {}, -10},
      {60, true, [](Lifewell& b) { b.Kill(); }, {"dead", "60 0 0"}, 0},
      {0,
       false,
       [](Lifewell& b) { b.ReviveWithCustomHealthPercentage(25); },
       {"alive", "0 25 25"},
       25},
      {20, true, [](Lifewell& b) { b.AddToMaximumHealth(50); }, {"max 100 150"}, 20},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    // One bar serves all rows, so its state is set afresh for each. The list is cleared after
    // that, so nothing heard while setting up counts.
    bar->MaximumHealth = 100;
    bar->CurrentHealth = c.current;
    bar->IsAlive = c.alive;
    heard.clear();
    c.change(*bar);
    EXPECT_THAT(heard, ElementsAreArray(c.heard));
    EXPECT_EQ(bar->CurrentHealth, c.after);
  }
}

TEST(Bar, DiesRevivesAndShowsWhatItHolds) {
  TestWorld world;
  Ref<Lifewell> bar;
  world.Make([&](Object& root) { bar = BuildBar(root, {6, 1}, 0); });
  const HealthBar& view = *bar->Get<HealthBar>();
  bar->MaximumHealth = 100;
  bar->CurrentHealth = 20;
  world.Step();
  // A fifth of the maximum, shown after a single step.
  EXPECT_FLOAT_EQ(view.barIcon->fill, 0.2f);

  // The first hit takes 20 to -10 and kills; the second finds the bar dead and must not take it
  // lower.
  bar->AddToCurrentHealth(-30);
  bar->AddToCurrentHealth(-30);
  EXPECT_FALSE(bar->IsAlive);
  EXPECT_EQ(bar->CurrentHealth, -10);
  world.Step();
  EXPECT_GT(view.barIcon->fill, 0) << "it glides";

  // Health is capped at 100 and the bar revives. One second is enough for the fill to glide all
  // the way up.
  bar->AddToCurrentHealth(500);
  world.Run(1);
  EXPECT_TRUE(bar->IsAlive);
  EXPECT_EQ(view.barIcon->fill, 1);

  // With a maximum of zero there is no share to work out, and the fill has to be 0 and not the
  // result of a division by zero.
  bar->MaximumHealth = 0;
  world.Step();
  EXPECT_EQ(view.barIcon->fill, 0);
}

TEST(Bar, AChangeInMidGlideGoesOnFromWhatIsShown) {
  TestWorld world;
  Ref<Lifewell> bar;
  world.Make([&](Object& root) { bar = BuildBar(root, {6, 1}, 0); });
  const Image& fill = *bar->Get<HealthBar>()->barIcon;
  bar->MaximumHealth = bar->CurrentHealth = 100;
  bar->AnimationDuration = 0.5f;
  world.Step();

  bar->AddToCurrentHealth(-50);
  world.Run(0.1f);
  const float shown = fill.fill;
  // The glide from 1 to 0.5 takes half a second, so after 0.1 seconds a fifth of it is done: 1 -
  // 0.5 / 5 = 0.9.
  EXPECT_NEAR(shown, 0.9f, 0.04f);
  // Comes while the first glide is running. The new one has to start from the 0.9 on view and not
  // from 0.5, where the first would have ended.
  bar->AddToCurrentHealth(-50);
  world.Step();
  EXPECT_NEAR(fill.fill, shown, 0.04f) << "no jump back to the first change's end";
  EXPECT_LT(fill.fill, shown);
  // The second glide has a full half second of its own: after about 0.3 it is still above 0, and
  // 0.25 more takes it past its end.
  world.Run(0.3f);
  EXPECT_GT(fill.fill, 0);
  world.Run(0.25f);
  EXPECT_EQ(fill.fill, 0);
}

}  // namespace
}  // namespace tharn
