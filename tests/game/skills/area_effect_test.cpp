// Areas as each client sees them: who is warned of which, and how long they stay.
#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/render/drawable.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/battle_ui/damage_done.h"
#include "game/data/cst.h"
#include "game/skills/traveling_hit.h"
#include "game/skills/traveling_projectile.h"
#include "game/skills/traveling_skill.h"
#include "support/game/skirmish.h"

namespace tharn {
namespace {

constexpr Vec3 kCentre = Skirmish::kCentre;
constexpr Color kRed{1, 0.188f, 0};
constexpr Color kGreen{0.059f, 1, 0};
constexpr Color kLightBlue{0, 0.9372549f, 1};

class AreaEffects : public testing::Test {
 protected:
  AreaEffects() {
    fight.HoldEnemies();
    fight.Disarm();
  }

  // One instance of that unit's skill, set up on the client that holds this copy of the unit.
  static TravelingSkill& Place(Skirmish& fight, Character& caster, const Skill& skill, Vec3 at) {
    Ref<TravelingSkill> placed;
    fight.Do(caster, [&] {
      const auto before = caster.GetWorld().FindAll<TravelingSkill>();
      caster.SetSkill(skill.view->Id(), caster.Position(), at, "1", false, 0);
      for (const Ref<TravelingSkill>& each : caster.GetWorld().FindAll<TravelingSkill>()) {
        if (!Contains(before, each)) placed = each;
      }
    });
    if (!placed) throw std::runtime_error("no area for " + skill.skillName);
    return *placed;
  }

  static TravelingProjectile& PlaceTrap(Skirmish& fight, Character& caster, const Skill& skill,
                                        Vec3 at) {
    Ref<TravelingProjectile> placed;
    fight.Do(caster, [&] {
      caster.SetSkill(skill.view->Id(), caster.Position(), at, "1", false, 0);
      placed = caster.GetWorld().FindAll<TravelingProjectile>().back();
    });
    return *placed;
  }

  Skirmish fight{{.players = 2}};
  Player& hero = fight.Hero(0);
};

// The warning is the viewer's: red for what can hurt them, and nothing for what goes off around
// its caster.
TEST_F(AreaEffects, ATelegraphWarnsOfEnemiesDropsAndSwingsInTheViewersColours) {
  Guardian& boss = fight.AddGuardian("Minos", 1, kCentre + Vec3{16, 0});
  for (const char* name : {"Meteor", "Heal", "Slash", "Detonate"}) {
    fight.Do(boss, [&] { boss.AddSkill(name, 1); });
  }
  int slot = 1;
  for (const char* name : {"Meteor", "Heal", "Slash", "Detonate"})
    fight.Learn(hero, name, 1, slot++);
  fight.Run(0.3);
  Player& heroSeen = fight.Copy(hero, 1);

  const struct {
    Character* caster;  // the copy on the viewer's client
    const char* skill;
    std::optional<Color> telegraph;
  } cases[] = {
      {&boss, "Meteor", kRed},
      {&boss, "Slash", kRed},
      {&boss, "Heal", std::nullopt},
      {&boss, "Detonate", std::nullopt},
      {&hero, "Meteor", kLightBlue},
      {&hero, "Slash", kLightBlue},
      {&hero, "Heal", kGreen},
      {&hero, "Detonate", std::nullopt},
      {&heroSeen, "Meteor", std::nullopt},
      {&heroSeen, "Heal", kGreen},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(testing::Message() << one.caster->Name() << " " << one.skill);
    Skill& skill = fight.SkillOf(*one.caster, one.skill);
    TravelingSkill& area = Place(fight, *one.caster, skill, one.caster->Position() + Vec3{4, 0});
    fight.Do(*one.caster, [&] {
      ASSERT_TRUE(area.transmute);
      EXPECT_EQ(area.transmute->IsActive(), one.telegraph.has_value());
      if (!one.telegraph) return;
      for (const Ref<Drawable>& part : area.transmute->FindAllInChildren<Drawable>(Search::All)) {
        EXPECT_EQ(part->color.WithAlpha(1), one.telegraph->WithAlpha(1));
      }
    });
    fight.Do(*one.caster, [&] { area.parent->Destroy(); });
    fight.Run(0.05);
  }
}

// A swing keeps its place in front of its caster until it strikes, and stays where it struck.
TEST_F(AreaEffects, ASwingFollowsItsCasterUntilItStrikes) {
  Skill& slash = fight.Learn(hero, "Slash", 1, 1);
  const Ref<TravelingSkill> swing = &Place(fight, hero, slash, hero.Position() + Vec3{5, 0});
  const Vec3 inFront = swing->Position() - hero.Position();
  EXPECT_NEAR(inFront.x, slash.aoeOffset(), 0.01);
  fight.Do(hero, [&] { hero.view->Teleport(hero.Position() + Vec3{0, 3}); });
  fight.Run(0.05);
  ASSERT_FALSE(swing->hasBeenActivated);
  EXPECT_LT(Distance(swing->Position(), hero.Position() + inFront), 0.01);

  fight.RunUntil([&] { return swing->hasBeenActivated; }, 3);
  const Vec3 struck = swing->Position();
  fight.Do(hero, [&] { hero.view->Teleport(hero.Position() + Vec3{0, 3}); });
  fight.Run(0.1);
  EXPECT_EQ(swing->Position(), struck);
}

// How long after going off an area is gone: a buff at once, a lasting area when it has faded, any
// other when its sound and debris have. A bolt's blast is shorter, and the bolt goes with it; its
// root stays for the marks on the ground.
TEST_F(AreaEffects, AnAreaIsRemovedByItsKindOrWithItsOwnBlast) {
  World& world = fight.gamers[0]->world;
  int slot = 1;
  for (const char* name : {"Smoke", "Meteor", "Arctic Mist", "Bolt"}) {
    SCOPED_TRACE(name);
    Skill& skill = fight.Learn(hero, name, 1, slot++);
    const Ref<TravelingSkill> area = &Place(fight, hero, skill, hero.Position() + Vec3{6, 0});
    const Ref<Object> root = area->parent;
    fight.RunUntil([&] { return area->hasExploded; }, 3);
    const double exploded = world.clock.time;
    if (skill.skillName == "Bolt") {
      const Ref<TravelingHit> blast = world.FindAll<TravelingHit>().back();
      fight.RunUntil([&] { return !blast; }, 3);
      EXPECT_FALSE(area);
      ASSERT_TRUE(root);
      EXPECT_TRUE(root->Child("Scorch"));
    }
    fight.RunUntil([&] { return !root; }, 12);
    const double lasting = skill.HasType("duration") ? skill.duration : 0;
    EXPECT_NEAR(world.clock.time - exploded, skill.HasType("buff") ? 0.5 : lasting + 3, 0.1);
  }
}

// Magic is critical near the heart of its area; a physical blow never is.
TEST_F(AreaEffects, AContactIsCriticalWithinOnePointEightOfTheMiddleForMagicOnly) {
  Demon& demon = fight.AddDemon("blue_spider", kCentre + Vec3{8, 0});
  Skill& meteor = fight.Learn(hero, "Meteor", 1, 1);
  Skill& slash = fight.Learn(hero, "Slash", 1, 2);
  World& world = fight.gamers[0]->world;
  const struct {
    Skill* skill;
    float distance;
    bool critical;
  } cases[] = {{&meteor, 1.79f, true}, {&meteor, 1.8f, false}, {&slash, 0.5f, false}};
  for (const auto& one : cases) {
    SCOPED_TRACE(testing::Message() << one.skill->skillName << " at " << one.distance);
    TravelingSkill& area = Place(fight, hero, *one.skill, hero.Position() + Vec3{3, 0});
    const auto before = world.FindAll<DamageDone>();
    fight.Do(hero, [&] {
      demon.health = demon.maxHealth = 1000000;
      // Facing the area, so that no blow comes from behind.
      demon.lastCardinal = "W";
      demon.view->Teleport(area.Position() + Vec3{one.distance, 0});
      area.OnContactEnter(*demon.myCollider);
    });
    fight.Run(0.1);
    std::vector<std::string> shown;
    for (const Ref<DamageDone>& number : world.FindAll<DamageDone>()) {
      if (!Contains(before, number)) shown.push_back(number->text->text);
    }
    ASSERT_THAT(shown, testing::SizeIs(1));
    EXPECT_EQ(shown[0].ends_with(" !</b>"), one.critical) << shown[0];
    fight.Do(hero, [&] { area.parent->Destroy(); });
  }
}

// A trap that goes off when attacked does so at an enemy's attack, not at a buff or an ally's blow.
TEST_F(AreaEffects, AnEnemysAttackingAreaSetsOffATrapThatExplodesOnAttack) {
  Guardian& boss = fight.AddGuardian("Minos", 1, kCentre + Vec3{16, 0});
  for (const char* name : {"Meteor", "Smoke"}) fight.Do(boss, [&] { boss.AddSkill(name, 1); });
  Skill& dodge = fight.Learn(hero, "Dodge", 1, 1);
  fight.Learn(hero, "Meteor", 1, 2);
  fight.Run(0.3);
  const Vec3 spot = hero.Position() + Vec3{4, 0};
  const struct {
    Character* caster;
    const char* skill;
    bool setsOff;
  } cases[] = {{&boss, "Smoke", false}, {&hero, "Meteor", false}, {&boss, "Meteor", true}};
  TravelingProjectile& trap = PlaceTrap(fight, hero, dodge, spot);
  ASSERT_TRUE(dodge.explodesOnAttack);
  for (const auto& one : cases) {
    SCOPED_TRACE(testing::Message() << one.caster->Name() << " " << one.skill);
    TravelingSkill& area = Place(fight, *one.caster, fight.SkillOf(*one.caster, one.skill), spot);
    fight.Do(hero, [&] { area.OnContactEnter(*trap.myCollider); });
    EXPECT_EQ(trap.hasExploded, one.setsOff);
  }
}

// Counted on every contact of one instance, with the same unit again when it may be hit again.
TEST_F(AreaEffects, TheFifthTenthAndFifteenthContactOfAnInstanceEachEarnAnAchievement) {
  Demon& demon = fight.AddDemon("blue_spider", kCentre + Vec3{5, 0});
  Skill& meteor = fight.Learn(hero, "Meteor", 1, 1);
  TravelingSkill& area = Place(fight, hero, meteor, demon.Position());
  std::vector<size_t> earned;
  fight.Do(hero, [&] {
    demon.health = demon.maxHealth = 1000000;
    hero.user->tharn = Cst::tharnsThatUnlockSomething.Get("Quests");
    meteor.canMultiHitSameTarget = true;
    hero.accomplishedQuests.clear();
    for (int contact = 1; contact <= 16; ++contact) {
      area.OnContactEnter(*demon.myCollider);
      earned.push_back(hero.accomplishedQuests.size());
    }
  });
  EXPECT_THAT(earned, testing::ElementsAre(0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3));
  ASSERT_EQ(hero.accomplishedQuests.size(), 3u);
  EXPECT_EQ(hero.accomplishedQuests[0].title, "5 Enemies hit in 1 Hit");
  EXPECT_EQ(hero.accomplishedQuests[1].title, "10 Enemies hit in 1 Hit");
  EXPECT_EQ(hero.accomplishedQuests[2].description, "Hit 15 enemies with Meteor");
}

// Postponements add up, and each counts from when the wait began.
TEST_F(AreaEffects, PostponedActivationsAddUp) {
  Skill& nova = fight.Learn(hero, "Frost Nova", 1, 1);
  fight.Do(hero, [&] { nova.finalTimeToActivation = 1; });
  World& world = fight.gamers[0]->world;
  TravelingSkill& area = Place(fight, hero, nova, hero.Position());
  const double placed = world.clock.time;
  const Ref<TravelingSkill> seen = &area;
  for (const double at : {0.6, 1.1}) {
    fight.RunUntil([&] { return world.clock.time - placed >= at; });
    fight.Do(hero, [&] { area.AddDelay(1); });
  }
  fight.RunUntil([&] { return seen->hasBeenActivated; });
  EXPECT_NEAR(world.clock.time - placed, 3, 0.05);
}

}  // namespace
}  // namespace tharn
