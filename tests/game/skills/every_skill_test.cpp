// Every skill, cast in a real battle that a second client watches: it must do what it is for, be
// seen doing it on both clients, and then leave nothing behind.
#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/units/unit_stats.h"
#include "support/game/skirmish.h"
#include "support/seeding.h"

namespace tharn {
namespace {

constexpr Vec3 kCentre = Skirmish::kCentre;
constexpr int kLowMastery = 1, kHighMastery = 10;
constexpr float kToughness = 1000000;

// What a cast must visibly have done.
enum Job : unsigned {
  // Each job is a bit of its own, so a row can ask for several and the tests pick them out with &:
  // Kick is 1 | 16 = 17, which passes both the kHurts and the kPushes check.
  kHurts = 1,        // the enemy, as every client sees it
  kHeals = 2,        // the wounded ally
  kBuffs = 4,        // the caster's streamed stat
  kMovesCaster = 8,  // away from where it stood
  kPushes = 16,      // the enemy away from the caster
  kPulls = 32,       // the enemy towards the caster
};

struct PlayerCase {
  const char* skill;
  unsigned job;
  float foeDistance = 4;  // east of the caster
};

constexpr PlayerCase kPlayerSkills[] = {
    {"Teleport", kMovesCaster},
    {"Dodge", kMovesCaster},
    {"Meteor", kHurts},
    {"Fireball", kHurts},
    {"Fire Trap", kHurts},
    {"Detonate", kHurts},
    {"Vortex", kHurts},
    {"Surge", kHurts},
    {"Bolt", kHurts},
    {"Lightning Wall", kHurts},
    {"Implode", kHurts},
    {"Static Field", kHurts},
    {"Frost Nova", kHurts},
    {"Hellfire", kHurts},
    {"Blizzard", kHurts},
    {"Ice Pike", kHurts},
    {"Arctic Mist", kHurts},
    {"Heal", kHeals},
    {"Cleave", kHurts},
    {"Crush", kHurts},
    {"Slash", kHurts},
    {"Bloody Bite", kHurts},
    {"Kick", kHurts | kPushes},
    {"Charge", kHurts | kMovesCaster},
    {"Jump Attack", kHurts | kMovesCaster},
    {"Grapple", kHurts | kPulls, 14},
    {"Shield", kBuffs},
    {"Wildfire Rush", kBuffs},
    {"Smoke", kBuffs},
    {"Electric Shield", kBuffs},
};

// Low and High share slot 1 and differ in mastery; Ultimate and Breaker stay at low mastery and
// differ in the slot, and so in what sets off the cast.
enum class Slot { Low, High, Ultimate, Breaker };

void Tough(server::Database& db, const UserData& user) {
  db.Run("UPDATE characters SET maxHealth = ? WHERE id = ?", kToughness, user.id);
}

// Every effect of a cast lives under the stage's effects, but for the flash of a vanishing caster.
int EffectsShown(Skirmish& fight, int client) {
  int shown = static_cast<int>(fight.Stage(client).game->activeSkills->Children().size());
  for (const Object* object : fight.gamers[client]->world.TopLevelObjects()) {
    if (object->name.starts_with("Skill_")) ++shown;
  }
  return shown;
}

bool NothingShown(Skirmish& fight) {
  return EffectsShown(fight, 0) == 0 && EffectsShown(fight, 1) == 0;
}

bool Holds(const Character& unit, std::string_view skill) {
  return FindIf(unit.skillList, [&](Ref<Skill> held) { return held && held->Name() == skill; });
}

// A parameter's name in the test's name.
std::string CaseName(std::string name) {
  // GoogleTest takes letters, digits and underscores in a parameter's name, so "Fire Trap" has to
  // become "FireTrap".
  std::erase(name, ' ');
  return name;
}

// Gives the value that a buff changes. Names not listed here fall through to invisibility as 1 or
// 0, which suits Smoke; a buff that works on another stat needs a line of its own, or the watcher
// would see no change.
float StreamedStat(const Character& unit, std::string_view skill) {
  if (skill == "Shield") return unit.physical_defense;
  if (skill == "Electric Shield") return unit.magic_defense;
  if (skill == "Wildfire Rush") return unit.moveSpeed;
  return unit.isInvisible ? 1.f : 0.f;
}

// Until every effect is gone from both clients and the caster is free again.
void WaitForTheEnd(Skirmish& fight, const Character& caster, const std::function<void()>& watch) {
  fight.RunUntil(
      [&] {
        watch();
        // An empty stage is not enough: the caster may still be winding up or recovering with no
        // effect in sight, and the next round would start from a busy unit.
        return NothingShown(fight) && caster.isCasting.empty() && caster.isTryingToCast.empty() &&
               !caster.IsBusy();
      },
      30);
  // Gives streamed health and positions time to reach the other client, whose copies the tests
  // compare with the owner's right after this.
  fight.Run(0.5);
}

class PlayerSkills : public testing::TestWithParam<PlayerCase> {};

// One battle serves all slots of a skill, so each round has to undo the last: both units go back
// to their places, the ally is wounded anew, and the skill is learnt afresh and destroyed at the
// end.
TEST_P(PlayerSkills, EachDoesItsJobInEverySlotAndLeavesNothingBehind) {
  const PlayerCase& tried = GetParam();
  const std::string name = tried.skill;
  Skirmish fight({.players = 2, .seed = Tough});
  fight.HoldEnemies();
  Player& hero = fight.Hero(0);
  Player& heroSeen = fight.Copy(hero, 1);
  // This is the ally as client 0 sees it; fight.Hero(1) is the same player on its own client. The
  // heal check compares the two.
  Player& ally = fight.Copy(fight.Hero(1), 0);
  fight.Disarm();
  const Vec3 foeAt = kCentre + Vec3{tried.foeDistance, 0};
  Demon& foe = fight.AddDemon("blue_spider", foeAt);
  Demon& foeSeen = fight.Copy(foe, 1);
  foe.maxHealth = foe.health = static_cast<int>(kToughness);
  fight.RunUntil([&] { return NothingShown(fight); });
  // The baseline is counted once the stage is clear, or leftovers of the set-up would raise it and
  // hide a leak of the same size.
  const int objectsBefore = fight.gamers[1]->world.ObjectCount();

  const bool isBuff = Contains(Cst::ALL_BUFFS, name);
  SkillRules rules(name, kLowMastery);
  // A buff gets two rounds and any other skill three, or four if its rules let it cast itself,
  // which the breaker slot relies on.
  std::vector<Slot> slots = {Slot::Low, Slot::High};
  if (!isBuff) slots.push_back(Slot::Ultimate);
  if (!isBuff && rules.CanAutocast()) slots.push_back(Slot::Breaker);

  for (const Slot slot : slots) {
    SCOPED_TRACE(testing::Message() << name << " in slot kind " << static_cast<int>(slot));
    fight.Do(hero, [&] { hero.view->Teleport(kCentre); });
    fight.Do(foe, [&] { foe.view->Teleport(foeAt); });
    fight.Hurt(ally, 500);
    fight.Run(0.3);

    const int mastery = slot == Slot::High ? kHighMastery : kLowMastery;
    const int slotNumber = slot == Slot::Ultimate  ? Cst::ULTIMATE_SLOT
                           : slot == Slot::Breaker ? Cst::COMBOBREAKER_SLOT
                                                   : 1;
    Skill& skill = fight.Learn(hero, name, mastery, slotNumber);
    const int foeHealth = foe.health, allyHealth = ally.health;
    const float stat = StreamedStat(heroSeen, name);
    const float foeDistance = Distance(foe.Position(), hero.Position());

    int mostEffectsSeen = 0;
    bool buffSeen = false;
    // Effects and buffs are over by the time the checks run, so this keeps the highest count and
    // remembers that the stat once differed. The waits call it on each poll, as what comes and
    // goes between two calls is missed.
    const auto watch = [&] {
      mostEffectsSeen = std::max(mostEffectsSeen, EffectsShown(fight, 1));
      buffSeen = buffSeen || StreamedStat(heroSeen, name) != stat;
    };
    if (slot == Slot::Breaker) {
      fight.Do(hero, [&] { hero.damageReceived = hero.user->damageReceivedNeededForComboBreaker; });
    } else if (!isBuff) {
      if (slot == Slot::Ultimate) hero.enemyHits = 1e6f;
      fight.RunUntil([&] { return skill.coolingDown <= 0; });
      const Vec3 aim = tried.job & kHeals ? ally.Position() : foe.Position();
      fight.Do(hero, [&] { skill.StartRoutine(skill.Cast(aim)); });
    }
    // Buffs and breakers cast themselves.
    fight.RunUntil([&] { return watch(), skill.numberOfUses > 0; }, 10);
    // The cast has begun and may have moved the hero already, so the start is where it was put,
    // not where it is now.
    const Vec3 castFrom = kCentre;

    const bool showsEffects = !Contains(Cst::NO_TRAVELING, name);
    // The comma runs watch first and then yields the condition. Without this wait, the next one
    // could find both stages still empty and finish before the effect reaches the watcher. Skills
    // in NO_TRAVELING need not show one and pass at once.
    fight.RunUntil([&] { return watch(), !showsEffects || mostEffectsSeen > 0; });
    WaitForTheEnd(fight, hero, watch);
    if (tried.job & kHurts) {
      EXPECT_LT(foe.health, foeHealth);
      EXPECT_EQ(foeSeen.health, foe.health);
    }
    if (tried.job & kHeals) {
      EXPECT_GT(ally.health, allyHealth);
      EXPECT_EQ(fight.Hero(1).health, ally.health);
    }
    if (tried.job & kBuffs) EXPECT_TRUE(buffSeen) << "the watcher never saw the buff";
    if (tried.job & kMovesCaster) EXPECT_GT(Distance(hero.Position(), castFrom), 1.5f);
    if (tried.job & kMovesCaster) EXPECT_LT(Distance(heroSeen.Position(), hero.Position()), 0.5f);
    if (tried.job & kPushes) {
      // A foe that starts 4 units off must end more than 7 away; for a pull, Grapple's foe at 14
      // must end nearer than 13.5.
      EXPECT_GT(Distance(foe.Position(), hero.Position()), foeDistance + 3);
    }
    if (tried.job & kPulls) {
      EXPECT_LT(Distance(foe.Position(), hero.Position()), foeDistance - 0.5f);
    }
    EXPECT_FALSE(hero.isAttacking || hero.isTeleporting || hero.isStunned);

    // A Ref turns false once its object is destroyed, which the plain reference cannot tell; skill
    // must not be touched after DestroyForAll has taken effect.
    const Ref<Skill> learnt = &skill;
    fight.Do(hero, [&] { skill.view->DestroyForAll(); });
    fight.Run(0.2);
    EXPECT_FALSE(learnt);
  }
  // Numbers, sounds and flashes have gone too.
  fight.Run(5);
  // Fewer objects than before are accepted, since some that were counted in the baseline may have
  // gone meanwhile; more would mean that a round left something behind.
  EXPECT_LE(fight.gamers[1]->world.ObjectCount(), objectsBefore);
}

INSTANTIATE_TEST_SUITE_P(Every, PlayerSkills, testing::ValuesIn(kPlayerSkills),
                         [](const auto& info) { return CaseName(info.param.skill); });

// The skills that only enemies have, each cast by a guardian at a weak and at a strong tier.
struct EnemyCase {
  const char* skill;
  unsigned job;  // kHurts stands for the player
};

constexpr EnemyCase kEnemySkills[] = {
    // "Jump Crush" is in no guardian's kit, and its blow never leaves the effects' parking place.
    {"Blink", kMovesCaster}, {"Jump Crush", kMovesCaster}, {"Poison Cloud", kHurts},
    {"Dark Matter", kHurts}, {"Spiral", kHurts},           {"Sting", kHurts},
};

// The first guardian whose tier 7 kit has the skill is taken, whatever tier the caller is about to
// add; if none has it, the answer is Minos.
std::string HostOf(std::string_view skill) {
  for (const std::string_view guardian : Cst::ALL_GUARDIANS) {
    if (Contains(GuardianKit(guardian, 7), skill)) return std::string(guardian);
  }
  return "Minos";
}

// The guardian whose kit has the skill, or else one that is given it.
Guardian& AddGuardianWith(Skirmish& fight, std::string_view skill, int tier) {
  Guardian& boss = fight.AddGuardian(HostOf(skill), tier, kCentre + Vec3{18, 0});
  // The host was chosen by its tier 7 kit, so at a lower tier it may lack the skill, and so may
  // Minos. Hence the unit itself is asked, and given the skill if need be.
  if (!Holds(boss, skill)) fight.Do(boss, [&] { boss.AddSkill(skill, 1); });
  return boss;
}

class EnemySkills : public testing::TestWithParam<EnemyCase> {};

TEST_P(EnemySkills, EachDoesItsJobAtEveryTierAndLeavesNothingBehind) {
  const EnemyCase& tried = GetParam();
  const std::string name = tried.skill;
  Skirmish fight({.players = 2, .seed = Tough});
  fight.HoldEnemies();
  Player& hero = fight.Hero(0);
  Player& heroSeen = fight.Copy(hero, 1);
  fight.RunUntil([&] { return NothingShown(fight); });

  for (const int tier : {1, 7}) {
    SCOPED_TRACE(testing::Message() << name << " at tier " << tier);
    Guardian& boss = AddGuardianWith(fight, name, tier);
    Guardian& bossSeen = fight.Copy(boss, 1);
    fight.RunUntil([&] { return Holds(bossSeen, name); });
    Skill& skill = fight.SkillOf(boss, name);
    fight.RunUntil([&] { return skill.coolingDown <= 0; }, 20);
    const int heroHealth = hero.health;
    const Vec3 bossAt = boss.Position();

    int mostEffectsSeen = 0;
    const auto watch = [&] { mostEffectsSeen = std::max(mostEffectsSeen, EffectsShown(fight, 1)); };
    fight.Do(boss, [&] { skill.StartRoutine(skill.Cast(hero.Position())); });
    fight.RunUntil([&] { return watch(), mostEffectsSeen > 0; });
    WaitForTheEnd(fight, boss, watch);
    EXPECT_EQ(skill.numberOfUses, 1);
    if (tried.job & kHurts) {
      EXPECT_LT(hero.health, heroHealth);
      EXPECT_EQ(heroSeen.health, hero.health);
    }
    if (tried.job & kMovesCaster) {
      EXPECT_GT(Distance(boss.Position(), bossAt), 1.5f);
      EXPECT_LT(Distance(bossSeen.Position(), boss.Position()), 0.5f);
    }
    fight.Do(boss, [&] { boss.DestroySelf(); });
    // Waits until the watcher too has lost this guardian, so that the next tier's does not share
    // the stage with it.
    fight.RunUntil([&] { return fight.Stage(1).game->guardians.empty(); }, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Every, EnemySkills, testing::ValuesIn(kEnemySkills),
                         [](const auto& info) { return CaseName(info.param.skill); });

// A skill whose object goes while it is cast, in flight or lasting, or whose guardian goes.
TEST(Vanishing, NothingIsLeftAndNothingThrowsWhenASkillOrItsCasterGoesMidway) {
  struct Moment {
    const char* skill;
    float after;  // seconds into the cast
    bool casterGoes;
    int mastery = kLowMastery;
  };
  // All moments share one battle, so what one leaves behind holds up the wait of the next. Where
  // casterGoes is false the hero's skill object is destroyed; where it is true, a tier 3 guardian
  // casts and is itself destroyed.
  constexpr Moment kMoments[] = {
      {"Fireball", 0.05f, false},      {"Fireball", 0.3f, false}, {"Arctic Mist", 2, false},
      {"Lightning Wall", 1.5f, false}, {"Meteor", 0.5f, true},    {"Fireball", 0.4f, true},
      {"Poison Cloud", 2, true},       {"Charge", 0.1f, false},   {"Dark Matter", 1.5f, true},
      {"Vortex", 1, false, 5},  // on its way back to the caster
  };
  Skirmish fight({.players = 2, .seed = Tough});
  fight.HoldEnemies();
  fight.Disarm();
  Player& hero = fight.Hero(0);
  Demon& foe = fight.AddDemon("blue_spider", kCentre + Vec3{8, 0});
  foe.maxHealth = foe.health = static_cast<int>(kToughness);
  fight.RunUntil([&] { return NothingShown(fight); });

  for (const Moment& moment : kMoments) {
    SCOPED_TRACE(testing::Message() << moment.skill << " after " << moment.after << " s");
    if (moment.casterGoes) {
      Guardian& boss = AddGuardianWith(fight, moment.skill, 3);
      fight.Run(0.2);
      Skill& skill = fight.SkillOf(boss, moment.skill);
      fight.Do(boss, [&] { skill.StartRoutine(skill.Cast(hero.Position())); });
      fight.Run(moment.after);
      fight.Do(boss, [&] { boss.DestroySelf(); });
    } else {
      Skill& skill = fight.Learn(hero, moment.skill, moment.mastery, 1);
      fight.RunUntil([&] { return skill.coolingDown <= 0; });
      fight.Do(hero, [&] { skill.StartRoutine(skill.Cast(foe.Position())); });
      fight.Run(moment.after);
      // The skill goes but the hero stays, and has to come out of the broken-off cast: one that
      // stayed busy would not get through the wait below.
      fight.Do(hero, [&] { skill.view->DestroyForAll(); });
    }
    fight.RunUntil([&] { return NothingShown(fight) && !hero.IsBusy() && hero.isCasting.empty(); });
    EXPECT_TRUE(hero.IsReadyToMove());
    fight.Do(hero, [&] { hero.view->Teleport(kCentre); });
    fight.Do(foe, [&] { foe.view->Teleport(kCentre + Vec3{8, 0}); });
    fight.Run(0.5);
  }
}

}  // namespace
}  // namespace tharn
