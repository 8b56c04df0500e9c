/*
 * Checks how an account is read from the server's JSON and how UpdateFields then derives its
 * totals from the worn items, aura, set pieces and draft paths. The helpers build an account from
 * JSON or from a list of items and call UpdateFields once, since the derived fields are filled
 * only there. The tests then read those fields, mostly with one item or set at a time so that each
 * bonus can be told apart. The rest cover unusable input, huge numbers and the experience curve.
 */
#include "game/data/user_data.h"

#include <gmock/gmock.h>

#include <climits>

#include "base/log.h"
#include "base/strings.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

UserData Account(std::string_view json) {
  // JSON that cannot be read fails the test at value().
  UserData user = FromJson<UserData>(json).value();
  user.UpdateFields(false);
  return user;
}

UserData Wearing(std::vector<Item> items) {
  UserData user;
  user.equippedItems = std::move(items);
  user.UpdateFields(false);
  return user;
}

UserData WearingSet(const std::string& set, int pieces) {
  // The pieces have no slot, so worn pieces of a set are counted one by one, even when they are
  // alike.
  return Wearing(std::vector<Item>(pieces, {.set_name = set}));
}

// An artifact's bonus comes from its level. The small ability_value is there to show up if the
// roll were used instead.
Item Artifact(const std::string& ability, int level) {
  return {.slot = "artifact", .ability = ability, .level = level, .ability_value = 2};
}

// The reverse of Artifact: the roll decides, and the level of 9 must not matter.
Item Rolled(const std::string& ability, int value) {
  return {.slot = "helm", .ability = ability, .level = 9, .ability_value = value};
}

TEST(Account, AbsentKeysTakeTheirDefaultsAndSentTotalsAreIgnored) {
  const UserData user =
      Account(R"({"id":"7","hardcore_death":1,"power":900,"news":[],"aura":null})");
  EXPECT_EQ(user.id, 7);
  EXPECT_TRUE(user.hardcore_death);
  EXPECT_EQ(user.draft_id, -1);
  EXPECT_EQ(user.wbReward.id, -1);
  EXPECT_EQ(user.power, 0);
  EXPECT_EQ(user.moveSpeed, 10);
  EXPECT_THAT(ToJson(user), Not(HasSubstr("stunTime")));
}

TEST(Account, UnusableAnswersFail) {
  // A wrong type anywhere, even deep in a skill's mods, rejects the whole account instead of
  // falling back to a default.
  for (const char* answer : {"", "Wrong password.", "[]", "7", R"({"gold":"much"})",
                             R"({"equippedItems":{}})", R"({"equippedSkills":[{"mods":[3]}]})"}) {
    EXPECT_FALSE(FromJson<UserData>(answer)) << answer;
  }
}

TEST(Totals, AurasDifficultyAndHardcore) {
  // The aura adds a tenth of 200 + 65, which is 26.5 and rounds to the even 26, so 65 + 26.
  EXPECT_EQ(Account(R"({"maxHealth":200,"aura":"Aura of Light","equippedItems":[{"health":65}]})")
                .maxHealthBonus,
            91);
  // 24.5 goes to the even neighbour.
  EXPECT_EQ(Account(R"({"maxHealth":200,"aura":"Aura of Light","equippedItems":[{"health":45}]})")
                .maxHealthBonus,
            45 + 24);
  EXPECT_EQ(
      Account(R"({"difficulty":3,"aura":"Aura of Ukognos","equippedItems":[{"power":35}]})").power,
      70);
  EXPECT_EQ(
      Account(R"({"hardcore":true,"maxHealth":900,"health":60,"equippedItems":[{"health":40}]})")
          .maxHealthBonus,
      50);
  // The hardcore tenth counts what the aura has added: 69, then round(16.9).
  EXPECT_EQ(Account(R"({"hardcore":true,"maxHealth":200,"health":100,"aura":"Aura of Light",
                        "equippedItems":[{"health":45}]})")
                .maxHealthBonus,
            86);
}

TEST(Totals, OnlyWornItemsCountAndRepeatingChangesNothing) {
  // The carried item's power of 99 must not count. The first mod names a skill but has no type, so
  // only the third becomes an entry in itemMods.
  UserData user = Account(R"({"tharn_base_mf":5,"inventoryItems":[{"power":99}],"equippedItems":[
      {"name":"Thunder Fury","power":3,"mf":7,"cdreduc":9,"ability":"Knockback Resist","ability_value":4,
       "skill_mastery2":"Bolt","mastery2":2,"plusSkillType":"fire","plusSkill":1,
       "mod_skill1":"Heal","mod_skill3":"Kick","mod_type3":"stun","mod_amount3":2.5,"mod_tier3":4}]})");
  // Account has already updated once. Totals that were not reset first would double here, with a
  // power of 6.
  user.UpdateFields(true);

  EXPECT_EQ(user.power, 3);
  // The account's own 5 and the item's 7.
  EXPECT_EQ(user.totalMF, 12);
  EXPECT_EQ(user.cdreduc, 0);
  EXPECT_EQ(user.KBResist, 4);
  EXPECT_TRUE(user.thunderFury && user.fullAuto);
  EXPECT_EQ(user.skillMasteryBonuses, (BonusMap{{"Bolt", 2}}));
  EXPECT_EQ(user.typesThatHavePlus1, (BonusMap{{"fire", 1}}));
  EXPECT_EQ(ToJson(user.itemMods, Defaults::Omit),
            R"([{"fromItem":true,"tier":4,"amount":2.5,"chosen":"stun","skill_name":"Kick"}])");

  // Without the item, flags and lists must fall back too, not only the sums.
  user.equippedItems.clear();
  user.UpdateFields(false);
  EXPECT_FALSE(user.thunderFury || user.KBResist > 0 || !user.itemMods.empty());
}

TEST(Totals, ArtifactsScaleByLevelAndOtherItemsByTheirRoll) {
  EXPECT_FLOAT_EQ(Wearing({Artifact("Stun Resist", 3)}).stunTime, 0.085f);
  // The two sources add up, 15 of the 25 being the roll.
  EXPECT_EQ(Wearing({Artifact("Slow Resist", 2), Rolled("Slow Resist", 15)}).SlowResist, 25);
  EXPECT_FLOAT_EQ(Wearing({Artifact("Projectile Knockback", 3)}).globalKnockback.Get("projectile"),
                  0.3f);
  EXPECT_EQ(Wearing({Artifact("Revive once", 15), Rolled("Revive once", 50)}).willReviveAt, 1);
  EXPECT_EQ(Wearing({Artifact("Cooldown on Teleport", 5)}).targettedCDReduce.Get("Teleport"), 2);
  // The same ability on two items does not add up; the later one, 20, replaces 30.
  EXPECT_EQ(Wearing({Rolled("Faster Projectiles", 30), Rolled("Faster Projectiles", 20)})
                .globalFasterProjectiles,
            (BonusMap{{"projectile", 20}}));
}

TEST(Totals, SetsGiveMoreAtTwoFourSixAndSevenPieces) {
  EXPECT_TRUE(WearingSet("Medusa", 1).globalStunInflicted.empty());
  EXPECT_EQ(WearingSet("Medusa", 2).globalStunInflicted.Get("electric"), 20);
  // Five pieces give what four give, while the bonus for six is still absent.
  EXPECT_EQ(WearingSet("Medusa", 5).typesThatHavePlus1Mastery.Get("electric"), 1);
  EXPECT_TRUE(WearingSet("Medusa", 5).globalPlusInstances.empty());
  EXPECT_EQ(WearingSet("Medusa", 6).globalPlusInstances.Get("electric"), 1);
  EXPECT_EQ(WearingSet("Minos", 6).fullset, "");
  EXPECT_EQ(WearingSet("Minos", 7).fullset, "Minos");
  EXPECT_EQ(WearingSet("Minos", 7).damageReceivedNeededForComboBreaker, 60);

  // A set's bonus comes on top of what an item's own ability has set.
  Item fasterDrops = Rolled("Faster Drops", 40);
  // Two Nimrod pieces add 100 to the 40 of the roll. If the set were applied first, the ability
  // would overwrite it.
  fasterDrops.set_name = "Nimrod";
  EXPECT_EQ(Wearing({fasterDrops, {.set_name = "Nimrod"}}).globalFasterDrops,
            (BonusMap{{"drop", 140}}));
}

TEST(Totals, OwnedSetPiecesCountOncePerSlotUntilSold) {
  // The helm is both worn and carried but counts once, the boots make two, the sold chest is left
  // out, and the item without a set adds nothing.
  const UserData user = Account(R"({"equippedItems":[{"set_name":"Luci","slot":"helm"}],
      "inventoryItems":[{"set_name":"Luci","slot":"helm"},{"set_name":"Luci","slot":"boots"},{}],
      "soldItems":[{"set_name":"Luci","slot":"chest"}]})");
  EXPECT_EQ(user.numberSetsOwned, (BonusMap{{"Luci", 2}}));
}

TEST(Totals, HugeNumbersSaturate) {
  const Item huge{
      .slot = "artifact", .ability = "Better Buffs", .level = INT_MAX, .power = INT_MAX};
  // Two such items would overflow a plain int sum, which is undefined in C++, so the totals must
  // stop at INT_MAX.
  UserData user = Wearing({huge, huge});
  EXPECT_EQ(user.power, INT_MAX);
  EXPECT_EQ(user.globalBuffAmount.Get("all"), INT_MAX);

  user.level = user.tharn = INT_MAX;
  EXPECT_EQ(UserData::XPToReachLevel(user.level), INT_MAX);
  EXPECT_LE(user.XPInCurrentLevel(), 0);
  EXPECT_EQ(user.PossibleGuardians().size(), 9u);
}

TEST(Totals, OldWeaponsHaveNoPictureNumber) {
  const UserData user = Account(R"({"inventoryItems":[{"slot":"weapon","gear_power":5,"icon":"3"},
      {"slot":"helm","gear_power":5,"icon":"3"},{"icon":"-1"}]})");
  // The weapon and the helm differ only in slot, so it is the slot that takes the picture number
  // away. An icon of -1 means none for any item.
  EXPECT_EQ(user.inventoryItems[0].IconNumber(), std::nullopt);
  EXPECT_EQ(user.inventoryItems[1].IconNumber(), 3);
  EXPECT_EQ(user.inventoryItems[2].IconNumber(), std::nullopt);
}

TEST(Draft, PathsBecomeLevels) {
  // The first path names guardians and the second demons, and that alone decides how each level is
  // won.
  const UserData user = Account(R"({"draft_id":4,"draftPaths":[
      {"guardians":"Cerberus:2,Medusa:1","guardian_spawn_percent":50},
      {"demons":"wasp,scorpion","howManyWaves":3,"demon_spawn_timer":8}]})");
  ASSERT_EQ(user.draftTharns.size(), 2u);
  const Tharn& duel = user.draftTharns[0];
  EXPECT_THAT(duel.guardians,
              ElementsAre(GuardianGroup{{"Cerberus", 2}}, GuardianGroup{{"Medusa", 1}}));
  EXPECT_TRUE(duel.demons.empty());
  EXPECT_EQ(duel.winCondition, "guardians");
  // The path gives per cent, the level holds a fraction.
  EXPECT_EQ(duel.guardian_spawn_when_previous_at, 0.5f);
  EXPECT_EQ(user.draftTharns[1].winCondition, "demons");
  EXPECT_EQ(user.draftTharns[1].demon_spawn_timer, 8);

  // Without a draft_id it stays at -1, and the paths are ignored.
  EXPECT_TRUE(Account(R"({"draftPaths":[{"demons":"wasp"}]})").draftTharns.empty());
}

TEST(Draft, UnreadableEntriesAreLoggedAndSkipped) {
  // The listener has to be in place before the account is read, because the complaints are logged
  // during the update. Only lines with "unreadable" are counted.
  int complaints = 0;
  const Log::Listener listener(
      [&](Log::Level, std::string_view line) { complaints += HasText(line, "unreadable"); });
  // Three guardians cannot be read: one without a number, one with a letter for it and one without
  // a name. The empty and the repeated demon leave a single wasp.
  const UserData user = Account(R"({"draft_id":4,"draftPaths":[
      {"guardians":"Luci,Minos:x,:3,Nimrod:2","demons":"wasp,,wasp"}]})");
  EXPECT_THAT(user.draftTharns.at(0).guardians, ElementsAre(GuardianGroup{{"Nimrod", 2}}));
  EXPECT_EQ(user.draftTharns.at(0).demons, (OrderedMap<std::string, float>{{"wasp", 1}}));
  EXPECT_EQ(complaints, 3);
}

TEST(Experience, FollowsTheCurve) {
  // Levels below the first need nothing, like the first itself.
  const std::pair<int, int> totals[] = {{-3, 0},  {1, 0},     {2, 150},
                                        {4, 915}, {10, 8010}, {15, 21210}};
  for (const auto& [level, xp] : totals) EXPECT_EQ(UserData::XPToReachLevel(level), xp) << level;
  // The second argument is the experience already gained: level 3 begins at 450, so 250 remain
  // after 200. Past the goal the answer is 0, not negative.
  EXPECT_EQ(UserData::XPToReachLevel(3, 200), 250);
  EXPECT_EQ(UserData::XPToReachLevel(2, 400), 0);
  // 600 less the 450 at which level 3 begins.
  EXPECT_EQ(Account(R"({"level":3,"xp":600})").XPInCurrentLevel(), 150);
}

}  // namespace
}  // namespace tharn
