// Areas as each client sees them: who is warned of which, and how long they stay.
#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/render/drawable.h"
#include "engine/scene/world.h"
#include "game/skills/traveling_hit.h"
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

// A bolt's blast is short, and the bolt goes with it; its root stays for the marks on the ground.
TEST_F(AreaEffects, AnAreaWithABlastOfItsOwnGoesWithTheBlast) {
  Skill& bolt = fight.Learn(hero, "Bolt", 1, 1);
  const Ref<TravelingSkill> area = &Place(fight, hero, bolt, hero.Position() + Vec3{6, 0});
  const Ref<Object> root = area->parent;
  World& world = fight.gamers[0]->world;
  fight.RunUntil([&] { return area->hasExploded; }, 3);
  const double exploded = world.clock.time;
  const Ref<TravelingHit> blast = world.FindAll<TravelingHit>().back();
  fight.RunUntil([&] { return !blast; }, 3);
  EXPECT_FALSE(area);
  EXPECT_TRUE(root);
  fight.RunUntil([&] { return !root; }, 5);
  EXPECT_NEAR(world.clock.time - exploded, 3, 0.1);
}

}  // namespace
}  // namespace tharn
