// Health, death, buffs, statistics and levels.
#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/heal_done.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/skills/skill.h"
#include "game/stage/skill_results.h"
#include "game/units/lifewell.h"
#include "game/units/player_status.h"
#include "rooms/client/networked.h"
#include "support/game/autopilot.h"
#include "support/game/skirmish.h"
#include "support/seeding.h"

namespace tharn {
namespace {

using rooms::Target;

// Sums trueMastery over the skills held. Taken before and after a round of picks, it shows whether
// each pick was worth something, be it a new skill or a better one.
int TotalMastery(const Character& unit) {
  int total = 0;
  for (const Ref<Skill>& skill : unit.skillList) total += skill->trueMastery;
  return total;
}

TEST(PlayerDeath, AShadeIsHealedBackAndCastsAgainThoughKilledInMidCast) {
  Skirmish fight({.players = 2});
  Player& guest = fight.Hero(1);
  Player& seen = fight.Copy(guest, 0);
  Skill& crush = fight.SkillOf(guest, "Crush");
  // The cast must really start, or the hero would not be killed in the middle of it.
  fight.RunUntil([&] { return crush.coolingDown <= 0; });
  fight.Do(guest, [&] { guest.StartRoutine(crush.Cast(guest.Position() + Vec3{4, 0})); });
  ASSERT_TRUE(guest.isAttacking);
  // Thirty more than it takes to kill. The surplus must not become a debt: the heal of 30 further
  // down has to leave health at 30, not at 0.
  fight.Hurt(seen, seen.health + 30);

  // The fall lasts about 5 seconds on the watching client, during which dying is set; the shade
  // proper begins once it is cleared.
  EXPECT_NEAR(fight.RunUntil([&] { return seen.isShade && !seen.dying; }), 5, 0.2);
  fight.Run(0.2);
  // Both copies are checked, since the look, the collider and the count of deaths must agree on
  // the owner's client and on the other one.
  for (const Player* copy : {&guest, &seen}) {
    EXPECT_EQ(copy->skin->color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(copy->myCollider->role, Collider::Role::Trigger);
    EXPECT_EQ(copy->deathsNumber, 1);
  }
  // The interrupted cast must not leave the unit marked as busy, or the shade could never move.
  EXPECT_TRUE(guest.IsReadyToMove());

  fight.Heal(seen, 30);
  fight.Run(0.5);
  for (const Player* copy : {&guest, &seen}) {
    EXPECT_FALSE(copy->isShade || copy->dying);
    EXPECT_EQ(copy->health, 30);
    EXPECT_EQ(copy->status->bar->CurrentHealth, 30);
    EXPECT_TRUE(copy->status->IsShown());
  }
}

TEST(PlayerDeath, AStaleRecordDoesNotKillARevivedPlayerAgain) {
  Skirmish fight({.players = 2});
  Player& guest = fight.Hero(1);
  Player& seen = fight.Copy(guest, 0);
  fight.Hurt(seen, 9999);
  fight.RunUntil([&] { return guest.isShade && !guest.dying; });
  // With this delay, records the guest sent while still dead arrive after the heal. Taken at face
  // value, they would kill the copy again and raise deathsNumber to 2.
  fight.gamers[1]->roomLink->quality.delay = 0.2;
  guest.lastCardinal = "N";
  fight.Heal(seen, 30);
  fight.Run(1.5);
  EXPECT_EQ(seen.deathsNumber, 1);
  EXPECT_FALSE(guest.isShade);
}

TEST(PlayerDeath, AnArtifactRevivesOnceAndHealsOnce) {
  Skirmish fight({.players = 2});
  Player& guest = fight.Hero(1);
  Player& seen = fight.Copy(guest, 0);
  // Both copies are set by hand, so the two clients start from the same values.
  for (Player* copy : {&guest, &seen}) {
    copy->maxHealth = copy->health = 100;
    copy->willReviveAt = 0.25f;
  }
  guest.lastCardinal = "NW";
  fight.Hurt(seen, 130);
  fight.RunUntil([&] { return guest.dying; });
  // Reviving takes 2 seconds, against 5 for becoming a shade.
  EXPECT_NEAR(fight.RunUntil([&] { return !guest.dying; }), 2, 0.1);
  fight.Run(0.5);
  // A quarter of 100 is 25. A heal applied twice, say once by each client, would show as 50.
  EXPECT_EQ(guest.health, 25);
  EXPECT_EQ(seen.health, 25);
  EXPECT_FALSE(guest.reviveAnim->IsActive());
  EXPECT_EQ(guest.currentAnim, "idleE");
  fight.Run(2.6);
  EXPECT_EQ(guest.currentAnim, "idleNW") << "it faces the way it did before its fall";

  // The artifact is spent, so the same player now becomes a shade like any other.
  fight.Hurt(seen, 25);
  fight.RunUntil([&] { return guest.isShade; });
}

TEST(PlayerDeath, InTheOpenWorldThePlayerReturnsElsewhereAndIsForgiven) {
  Skirmish fight;
  fight.Stage().gameMode = "world";
  Player& hero = fight.Hero();
  Guardian& boss = fight.AddGuardian("Nimrod");
  // Gives the boss a record of damage from the hero, so that the empty map after the death shows
  // it has been cleared.
  boss.SetDamageReceived(hero.view->Id(), 5);
  fight.Hurt(hero, 9999);
  fight.RunUntil([&] { return hero.isShade; });
  EXPECT_TRUE(boss.damageReceivedThisStage.empty());
  // Removed so that it cannot strike the hero between its return and the check for full health.
  boss.DestroySelf();
  EXPECT_NEAR(fight.RunUntil([&] { return !hero.isShade; }, 21), 20, 0.1);
  EXPECT_TRUE(hero.IsFullHP());
  EXPECT_NE(hero.Position(), Skirmish::kCentre);
}

TEST(UnitCalls, AGuestCannotDecideWhatIsTheMasters) {
  Skirmish fight({.players = 2});
  fight.HoldEnemies();
  Guardian& boss = fight.AddGuardian("Minos");
  const int health = boss.maxHealth;
  Player& host = fight.Hero(0);
  // The guest calls these on its copies of units it does not own. Target::Others carries them to
  // the master's client, which must turn each of them down.
  fight.Do(fight.Hero(1), [&] {
    fight.Copy(host, 1).view->Call<&Player::SetPlayerDeath>(Target::Others);
    fight.Copy(host, 1).view->Call<&Player::IsSpec>(Target::Others, true);
    fight.Copy(host, 1).view->Call<&Character::LevelUp>(Target::Others, 0, 9);
    fight.Copy(boss, 1).view->Call<&Guardian::SetMaxHealth>(Target::Others, 1);
    fight.Copy(boss, 1).view->Call<&Guardian::IsDefeated>(Target::Others);
  });
  fight.Run(0.3);
  // A level that got through would show as an open skill choice, which is why the panel is checked
  // along with the host's own flags.
  EXPECT_FALSE(host.isShade || host.isSpectator || fight.Stage().chooseSkillInGame->IsActive());
  EXPECT_EQ(boss.maxHealth, health);
  EXPECT_EQ(fight.Stage().guardian_kills, 0);
}

TEST(UnitCalls, WhatAGuestsShieldKeepsOffTheMastersDemonCountsAsItsHealing) {
  Skirmish fight({.players = 2});
  Player& guest = fight.Hero(1);
  fight.Hero(0).view->Teleport(Skirmish::kCentre + Vec3{40, 0});  // out of the demon's way
  Demon& demon = fight.AddDemon("wasp", guest.Position() - Vec3{3, 0});
  // The demon must survive long enough to strike the shield, so that there is something for it to
  // keep off.
  demon.health = demon.maxHealth = 9999;
  fight.Learn(guest, "Shield", 1, 1);
  fight.RunUntil([&] { return guest.healSelf > 0; }, 30);
  fight.Run(0.3);
  EXPECT_GT(guest.healSelf, 0);
  // The amount is worked out on one client, so equal totals show that it was passed on once and
  // not counted twice.
  EXPECT_EQ(fight.Copy(guest, 0).healSelf, guest.healSelf);
}

// A unit that a guest knocks into a guardian is the master's, so the master's client works out
// that crash's damage, which counts for the guest.
TEST(UnitCalls, DamageThatAnotherClientWorksOutCountsForTheCaster) {
  Skirmish fight({.players = 2});
  fight.HoldEnemies();
  Player& guest = fight.Hero(1);
  fight.Do(fight.Hero(0), [&] {
    // Called from the master's client on its copy of the guest, and sent to all. Each side must
    // end at 12: 0 would mean that the call was refused, 24 that it was counted twice.
    fight.Copy(guest, 0).view->Call<&Character::SetDamageDone>(Target::All, "Surge", "Demon", 12);
  });
  fight.Run(0.3);
  EXPECT_EQ(guest.damageDone, 12);
  EXPECT_EQ(fight.Copy(guest, 0).damageDone, 12);
}

TEST(UnitCalls, APetsDeedsCountForItsOwner) {
  Skirmish fight(
      {.seed = [](auto& db, auto& user) { seed::Pet(db, user.main_id, "Cerberus", 1, 0); }});
  Player& hero = fight.Hero();
  Pet& pet = *hero.myPets.at(0);
  pet.SetDamageDone("Bite", "Demon", 30);
  // Damage a pet does to itself is left out, so the totals stay at 30 for the pet and for its
  // owner.
  pet.SetDamageDone("Bite", "Self", 40);
  pet.SetHealingDone("Heal", "Others", 7);
  pet.SetUtilityDone("Shield", "Others", 2);
  EXPECT_EQ(pet.damageDone, 30);
  // A point of utility is worth 5 of help: 7 + 2 * 5 = 17. The owner's healing entry for the pet
  // takes 7 + 2 = 9 instead.
  EXPECT_EQ(pet.helpToPlayers, 17);
  EXPECT_EQ(hero.damageDone, 30);
  EXPECT_EQ(hero.skillResults->At("pet0"), 30);
  EXPECT_EQ(hero.skillResultsHealing->At("pet0"), 9);

  hero.SetDamageReceived(pet.view->Id(), 5);
  // Harm done by a pet is entered twice, under its owner's id and under its own. Here the hero is
  // both the victim and the owner, so both entries are in the same map.
  EXPECT_EQ(hero.damageReceivedTotal.At(hero.view->Id()), 5);
  EXPECT_EQ(hero.damageReceivedTotal.At(pet.view->Id()), 5);
}

// A skill that the unit has lost meanwhile, say a lent one, costs only its own row. The pets' deeds
// are one entry, which each pet worn gets a row of.
TEST(UnitCalls, TheStatisticsSkipWhatTheUnitNoLongerHas) {
  // Declared before the fight, because the seed that fills it holds a reference and runs while
  // Skirmish is set up.
  std::vector<int> pets;
  Skirmish fight({.seed = [&](auto& db, auto& user) {
    for (const int subslot : {0, 1})
      pets.push_back(seed::Pet(db, user.main_id, "Cerberus", 1, subslot).id);
  }});
  Player& hero = fight.Hero();
  const std::string own = hero.skillList.at(0)->Name();
  // No skill of this name is in the hero's list. The entry must be skipped without losing the rows
  // of the others.
  hero.skillResults->Set("Forgotten", 12);
  hero.skillResults->Set(own, 30);
  hero.skillResults->Set("pet0", 8);
  hero.skillResultsHealing->Set("pet0", 4);
  hero.skillResultsHealing->Set("Heal of a friend", 5);

  std::vector<std::pair<std::string, std::string>> rows;
  std::vector<std::tuple<int, int, int>> petRows;  // damage, healing, pet
  for (const SkillResults& row : FormatSkillResults(hero)) {
    rows.emplace_back(row.name, row.slot);
    // In a pet's row num_uses holds the id of the pet, not a count of uses, which is how the rows
    // of two pets are told apart.
    if (row.name == "pet0") petRows.emplace_back(row.damage, row.healing, row.num_uses);
  }
  // Each skill once, the two pet keys once for each pet, the pets again for the healing of the
  // one that healed, and a friend's heal.
  EXPECT_EQ(rows.size(), hero.skillList.size() + 2 * 2 + 2 + 1);
  // The shared entry is repeated for each pet: first with damage 8 and healing 4, then from the
  // healing results with damage 0 and healing 4.
  EXPECT_THAT(petRows, testing::ElementsAre(std::tuple{8, 4, pets[0]}, std::tuple{8, 4, pets[1]},
                                            std::tuple{0, 4, pets[0]}, std::tuple{0, 4, pets[1]}));
  EXPECT_THAT(rows, testing::Not(testing::Contains(testing::Pair("Forgotten", testing::_))));
  EXPECT_THAT(rows, testing::Contains(testing::Pair(own, "active")));
  EXPECT_THAT(rows, testing::Contains(testing::Pair("Heal of a friend", "other player")));
}

TEST(UnitCalls, EachDeedCountsWhereItBelongs) {
  // Reads a missing key as 0, so that "never credited" can be compared like any other amount.
  const auto entry = [](const auto& map, const char* key) {
    return map->Contains(key) ? map->At(key) : 0;
  };
  // Run alone and in company, because healing oneself is credited to the skill in the first case
  // but not in the second.
  for (const int players : {1, 2}) {
    SCOPED_TRACE(players);
    Skirmish fight({.players = players});
    Player& hero = fight.Hero();
    fight.Do(hero, [&] {
      // Harm to oneself goes to its own counter and must not reach the skill's result.
      hero.SetDamageDone("Slash", "Self", 40);
      EXPECT_EQ(hero.damageToSelf, 40);
      EXPECT_EQ(hero.damageDone, 0);
      EXPECT_EQ(entry(hero.skillResults, "Slash"), 0);

      // A pet victim has no kind.
      hero.SetDamageDone("Slash", "", 40);
      EXPECT_EQ(hero.damageDone, 40);
      EXPECT_EQ(entry(hero.skillResults, "Slash"), 40);
      EXPECT_EQ(hero.damageToPlayers + hero.damageToDemons + hero.damageToGuardians, 0);

      // In company a skill is credited only with what it does for others.
      hero.SetHealingDone("Heal", "Self", 25);
      EXPECT_EQ(hero.healSelf, 25);
      EXPECT_EQ(entry(hero.skillResultsHealing, "Heal"), players == 1 ? 25 : 0);

      // The 10 given to itself add nothing to the figures below. The 10 for others count as 10 * 5
      // = 50 of help and of healing, while utilityToPlayers keeps the plain 10.
      hero.SetUtilityDone("Shield", "Self", 10);
      hero.SetUtilityDone("Shield", "Others", 10);
      EXPECT_EQ(hero.utilityToPlayers, 10);
      EXPECT_EQ(hero.helpToPlayers, 50);
      EXPECT_EQ(entry(hero.skillResultsHealing, "Shield"), 50);
    });
  }
}

TEST(UnitCalls, TheTestGroundsKeepNoResultsPerSkill) {
  Party party;
  Gamer& gamer = party.NewPlayer("Ada");
  StageManager& stage = StartBattle(gamer, "test");
  // The guardian appears some time after the battle starts, and front() below needs it to be in
  // the list.
  party.RunUntil([&] { return !stage.game->guardians.empty(); });
  const Ref<Character> units[] = {stage.ui->player, stage.game->guardians.front()};
  for (const Ref<Character>& unit : units) {
    // In this mode both maps are absent, so code that records a deed has to check for them first.
    // The plain totals are still kept, as the 7 below show.
    EXPECT_FALSE(unit->skillResults || unit->skillResultsHealing) << unit->Name();
  }
  gamer.Do([&] { stage.ui->player->SetDamageDone("Slash", "Guardian", 7); });
  EXPECT_EQ(stage.ui->player->damageToGuardians, 7);
}

TEST(UnitCalls, AKillGivesPowerAndHealthAndOnlyTheKillerReadsIt) {
  Skirmish fight({.players = 2});
  Player& killer = fight.Hero(1);
  // Brought to full health first, so the check after the kill shows that the gain keeps the player
  // full.
  fight.Heal(killer, killer.maxHealth);
  fight.Run(0.3);
  ASSERT_TRUE(killer.IsFullHP());
  const float power = killer.power;
  fight.Do(killer, [&] { killer.view->Call<&Character::GainPower>(Target::AllBuffered, 0.4f); });
  fight.Run(0.3);
  for (const Player* copy : {&killer, &fight.Copy(killer, 0)}) {
    EXPECT_EQ(copy->power, power + 50);
    EXPECT_EQ(copy->health, copy->maxHealth);
    EXPECT_TRUE(copy->powerBuff->IsActive());
  }
  const auto gains = [&](int client) {
    // The search covers the scene of the client that is running, so it has to be made inside Do
    // for each gamer.
    return fight.gamers[client]->Do([] {
      std::vector<std::string> texts;
      for (const Ref<HealDone>& shown : FindAllInScene<HealDone>())
        texts.push_back(shown->text->text);
      return texts;
    });
  };
  EXPECT_THAT(gains(1), testing::Contains("+50 Health\n+50 Power"));
  EXPECT_THAT(gains(0), testing::Not(testing::Contains(testing::HasSubstr("Power"))));
  fight.Run(1.4);
  // The text is short-lived: 1.7 seconds after the kill it must be gone.
  EXPECT_THAT(gains(1), testing::Not(testing::Contains(testing::HasSubstr("Power"))));
}

// The owner's record of a unit, as the room would carry it to the other clients.
rooms::Values RecordOf(Character& unit) {
  rooms::Values record;
  // One Stream method serves both directions, and the mode of the stream decides whether fields
  // are appended or read back. Their order is therefore the format itself.
  rooms::StateStream writing = rooms::StateStream::Writing(record);
  unit.Stream(writing);
  return record;
}

void Take(Character& copy, const rooms::Values& record) {
  // Hands a record to a copy directly, without the room, so a test can alter single values and
  // choose the moment.
  rooms::StateStream reading = rooms::StateStream::Reading(record);
  copy.Stream(reading);
}

TEST(UnitStream, ALoadingUnitNeitherSendsNorTakesAndABarCatchesUpOnce) {
  Skirmish fight({.players = 2});
  fight.HoldEnemies();
  Guardian& boss = fight.AddGuardian("Minos");
  boss.health = boss.maxHealth = 100;
  boss.lastCardinal = "SW";
  rooms::Values record = RecordOf(boss);
  // Values are found by their place alone: one int, five floats, five bools and a string make 12.
  // A field that is added, dropped or moved in Stream shifts the others and must be matched here.
  ASSERT_EQ(record.size(), 12u);
  EXPECT_EQ(std::get<int>(record[0]), 100);
  for (const int i : {1, 2, 3, 4, 10}) EXPECT_TRUE(std::holds_alternative<float>(record[i])) << i;
  for (const int i : {5, 6, 7, 8, 11}) EXPECT_TRUE(std::holds_alternative<bool>(record[i])) << i;
  EXPECT_EQ(std::get<std::string>(record[9]), "SW");

  Guardian& seen = fight.Copy(boss, 1);
  fight.Do(seen, [&] {
    seen.status->bar->CurrentHealth = seen.health = 100;
    // Place 0 is the health. While the copy is loading, the changed value must be ignored, leaving
    // 100.
    record[0] = 60;
    seen.loading = true;
    Take(seen, record);
    EXPECT_EQ(seen.health, 100);
    seen.loading = false;
    Take(seen, record);
    EXPECT_EQ(seen.health, 60);
    EXPECT_EQ(seen.lastCardinal, "SW");
    // The first record taken brings the bar along with the health, which is what a client that
    // joins late relies on.
    EXPECT_EQ(seen.status->bar->CurrentHealth, 60);

    record[0] = 50;
    Take(seen, record);
    EXPECT_EQ(seen.health, 50);
    EXPECT_EQ(seen.status->bar->CurrentHealth, 60) << "from then on the hits move it";
  });
  boss.loading = true;
  // A unit that is still loading writes nothing, so its unfinished values cannot overwrite those
  // of the copies.
  EXPECT_THAT(RecordOf(boss), testing::IsEmpty());
}

TEST(Buffs, ARecastRenewsABuffAndItsUndoingOutlivesTheSkill) {
  Skirmish fight;
  fight.HoldEnemies();
  Demon& unit = fight.AddDemon("wasp");
  Skill& shield = fight.SkillOf(fight.Hero(), "Shield");
  // Amount and duration are set again before each cast, so both casts give the same buff of 10 for
  // 5 seconds.
  const auto cast = [&] {
    shield.buffAmount = 10;
    shield.duration = 5;
    unit.BuffEffect(shield);
  };
  cast();
  fight.Run(2);
  cast();
  // Destroyed while its buff is running: the unit must already hold all it needs to take the 10
  // back, since it can no longer ask the skill.
  shield.Self().Destroy();
  EXPECT_EQ(unit.physical_defense, 10);
  // The defence stays at 10, not 20, and lasts 5 seconds from the second cast, which is 7 from the
  // first.
  EXPECT_NEAR(fight.RunUntil([&] { return unit.physical_defense == 0; }), 5, 0.05);
}

TEST(Buffs, EachTakesBackWhatItGaveOnlyOnceAndMarksOnlyItsOwnCastersUltimate) {
  Skirmish fight;
  fight.HoldEnemies();
  fight.Disarm();
  Player& hero = fight.Hero();
  Demon& unit = fight.AddDemon("wasp");
  Skill& rush = fight.SkillOf(hero, "Wildfire Rush");
  const float speed = unit.moveSpeed;
  const float cast = unit.castSpeed;
  const auto give = [&](Character& to, int mastery) {
    rush.mastery = mastery;
    rush.buffAmount = 20;
    rush.duration = 5;
    to.BuffEffect(rush);
  };

  // At mastery 1 this buff raises the move speed but not the cast speed; at mastery 2 it raises
  // both by 20.
  give(unit, 1);
  EXPECT_EQ(unit.castSpeed, cast);
  // Raised while the buff is running. If the undoing looked at the skill again, it would take 20
  // off a cast speed that was never increased.
  rush.mastery = 2;
  fight.Run(5.1);
  EXPECT_EQ(unit.moveSpeed, speed);
  EXPECT_EQ(unit.castSpeed, cast) << "a mastery gained meanwhile takes nothing more back";

  give(unit, 2);
  EXPECT_EQ(unit.moveSpeed, speed + 20);
  EXPECT_EQ(unit.castSpeed, cast + 20);
  unit.RemoveAllBuffsAndDebuffs();
  // Runs past the time at which the buff would have ended by itself. Were that end still pending,
  // it would take the 20 away again and leave the unit slower than at the start.
  fight.Run(5.1);
  EXPECT_EQ(unit.moveSpeed, speed);
  EXPECT_EQ(unit.castSpeed, cast);

  rush.slotEquipped = Cst::ULTIMATE_SLOT;
  // Another unit that receives the ultimate's buff is not marked; the caster is, until the buff
  // ends.
  give(unit, 1);
  EXPECT_FALSE(unit.isBuffedByUlti);
  give(hero, 1);
  EXPECT_TRUE(hero.isBuffedByUlti);
  fight.Run(5.1);
  EXPECT_FALSE(hero.isBuffedByUlti);

  Skill& smoke = fight.SkillOf(hero, "Smoke");
  smoke.duration = 3;
  unit.BuffEffect(smoke);
  // The call leaves the unit invisible while the buff of 3 seconds is running, and the buff's own
  // end makes it visible again.
  unit.RemoveInvisible();
  EXPECT_TRUE(unit.isInvisible);
  fight.Run(3.1);
  EXPECT_FALSE(unit.isInvisible);
}

TEST(Buffs, SlowsStackOnlyUpwardsAndBrokenOnesStayBroken) {
  Skirmish fight;
  fight.HoldEnemies();
  Demon& unit = fight.AddDemon("wasp");
  Skill& ice = fight.SkillOf(fight.Hero(), "Ice Pike");
  const auto slow = [&](float amount, float seconds) {
    ice.finalSlowAmount = amount;
    ice.finalSlowDuration = seconds;
    unit.RequestDebuff(ice.view->Id());
  };
  slow(0.3f, 1);
  slow(0.3f, 2);
  // This one leaves no trace: the total is 0.3 + 0.3 = 0.6 now, and once the first slow has ended
  // it is 0.3, although 9 seconds were asked for here.
  slow(0.5f, 9);
  EXPECT_FLOAT_EQ(unit.currentSlowMultiplier, 0.6f);
  fight.Run(1.1);
  EXPECT_FLOAT_EQ(unit.currentSlowMultiplier, 0.3f);

  // The second slow still has almost a second to run. Its end must be cancelled too, or it would
  // cut into the new slow given next.
  unit.BreakSlows();
  unit.SlowResist = 50;
  slow(0.7f, 4);
  // A resistance of 50 halves the 4 seconds to 2. An end left over from the broken slow would
  // change the multiplier after about 0.9 seconds and fail this check.
  EXPECT_NEAR(fight.RunUntil([&] { return unit.currentSlowMultiplier != 0.7f; }), 2, 0.05);
  EXPECT_EQ(unit.currentSlowMultiplier, 0);

  // No skill has this id, as can happen when one is gone before the request arrives; the request
  // must be ignored.
  unit.RequestDebuff(987654);
  EXPECT_EQ(unit.currentSlowMultiplier, 0);
}

TEST(Levels, TheTenthSpiderPausesAndOffersNewSkills) {
  Skirmish fight;
  Player& hero = fight.Hero();
  for (int kills = 0; kills < 10; ++kills) {
    // Each spider is worth 5, so the tenth brings 50, which is the first level. The bar then
    // starts again at 0 and the next level needs 110.
    ASSERT_EQ(hero.xp, 5 * kills);
    Demon& spider = fight.AddDemon("blue_spider", Skirmish::kCentre + Vec3{40, 0});
    ASSERT_EQ(spider.health, 3);
    fight.Hurt(spider, 3);
    fight.Run(0.05);
  }
  // A lone player's game stands still while the choice is open.
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_TRUE(fight.Stage().chooseSkillInGame->IsActive());
  EXPECT_EQ(hero.ui->xpBar->CurrentHealth, 0);
  EXPECT_EQ(hero.ui->xpBar->MaximumHealth, 110);
}

TEST(Levels, OneGainWorthSeveralLevelsGivesEveryPlayerEveryPick) {
  for (const int players : {1, 2}) {
    SCOPED_TRACE(players);
    Skirmish fight({.players = players});
    std::vector<int> before;
    for (int i = 0; i < players; ++i) before.push_back(TotalMastery(fight.Hero(i)));
    const size_t skills = fight.Hero().skillList.size();
    // The first three levels cost 50, 110 and 170, and the last 20 are left over. The call is made
    // for one hero, yet each player must get the three levels.
    fight.Hero().view->Call<&Character::GainXP>(Target::AllBuffered, 50 + 110 + 170 + 20);
    fight.Run(0.5);

    for (int i = 0; i < players; ++i) {
      ChooseSkillInGame& panel = *fight.Stage(i).chooseSkillInGame;
      // One offer for each level gained: the panel must open again after a pick until the three
      // are used up.
      for (int pick = 0; pick < 3; ++pick) {
        ASSERT_TRUE(panel.IsActive() && fight.Stage(i).showing);
        const Ref<Skill> card = panel.Self().FindInChildren<Skill>(Search::All);
        fight.gamers[i]->Do([&] { panel.Pick(card, false); });
        fight.Run(0.1);
      }
    }
    for (int i = 0; i < players; ++i) {
      fight.RunUntil([&] { return !fight.Stage(i).showing; }, 1);
      EXPECT_EQ(fight.Hero(i).inGameLevel, 3);
      EXPECT_EQ(fight.Hero(i).xp, 20);
      // Of the three picks one adds a skill to the list. The mastery total must still rise by at
      // least 3, so none of them was lost.
      EXPECT_EQ(fight.Hero(i).skillList.size(), skills + 1);
      EXPECT_GE(TotalMastery(fight.Hero(i)), before[i] + 3);
    }
  }
}

TEST(Levels, AutomaticPicksFillTheUltimateThenTheBreakerUncharged) {
  Skirmish fight;
  Player& hero = fight.Hero();
  hero.ui->autoPick = true;
  const size_t skills = hero.skillList.size();
  hero.GainXP(50);
  // Automatic picks leave the clock running, as no choice has to be shown.
  EXPECT_EQ(TimeScale(), 1);
  ASSERT_EQ(hero.skillList.size(), skills + 1);
  EXPECT_EQ(hero.skillList.back()->slotEquipped, 11);

  fight.Stage().survivor_stage = 5;
  // Far more than the breaker needs. Binding it must bring this down to one below the need, so
  // that it is not ready the moment it is gained.
  hero.damageReceived = 9999;
  EXPECT_EQ(fight.SkillOf(hero, "Slash").slotEquipped, 12);
  EXPECT_EQ(hero.damageReceived, hero.user->damageReceivedNeededForComboBreaker - 1);
}

TEST(Levels, AKillIsWorthAThirdWhileAGuardianStands) {
  struct Case {
    const char* kind;
    int elite;
    bool boss;
    int xp;
  };
  const Case cases[] = {
      {"blue_spider", 1, false, 5},
      {"blue_spider", 1, true, 1},
      {"scorpion", 2, false, 57},
      {"scorpion", 2, true, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << (c.boss ? " with a boss" : ""));
    Skirmish fight;
    fight.HoldEnemies();
    if (c.boss) fight.AddGuardian("Minos");
    Player& hero = fight.Hero();
    // At the starting level 50 is enough to rise, so a gain of 57 would be turned into a level and
    // a rest of 7. At level 5 the gain stays readable.
    hero.inGameLevel = 5;
    hero.SetDemonsKilled(c.kind, c.elite);
    EXPECT_EQ(hero.xp, c.xp);
    EXPECT_EQ(hero.demonsKilled, 1);
  }
}

TEST(Levels, AutomaticPicksKeepBuffsOffTheUltimateAndFullAutoSkipsTheManualSlots) {
  for (const bool fullAuto : {false, true}) {
    SCOPED_TRACE(fullAuto);
    Skirmish fight;
    // The slots must be empty at the start, because the place a skill gets depends on which ones
    // are taken.
    fight.Disarm();
    Player& hero = fight.Hero();
    hero.user->fullAuto = fullAuto;
    if (!fullAuto) {
      // Without full automation the manual slots 0 to 3 are filled in the order in which the
      // skills are gained.
      int slot = 0;
      for (const char* name : {"Bolt", "Kick", "Crush", "Heal"}) {
        EXPECT_EQ(fight.SkillOf(hero, name).slotEquipped, slot++) << name;
      }
      // Bound among the autocasts, wherever it was put.
      EXPECT_NE(fight.SkillOf(hero, "Shield").slotEquipped, Cst::ULTIMATE_SLOT);
    }
    // Holds in both runs. With fullAuto Meteor is the first skill bound here, and it still goes to
    // the ultimate slot although the manual ones are empty.
    EXPECT_EQ(fight.SkillOf(hero, "Meteor").slotEquipped, Cst::ULTIMATE_SLOT);
  }
}

TEST(Keys, HoldingAimsAndReleasingCasts) {
  Skirmish fight;
  Player& hero = fight.Hero();
  Skill& fireball = fight.SkillOf(hero, "Fireball");
  // A skill that is cooling down would not answer to its key, and the hold would test nothing.
  fight.RunUntil([&] { return fireball.coolingDown <= 0; });
  Gamer& gamer = *fight.gamers[0];
  gamer.MoveTo(hero.Position().XY() + Vec2{8, 0}).Hold(fireball.shortcut).Wait(0.3f);
  EXPECT_EQ(hero.skillBeingUsed, &fireball);
  // Holding the key selects the skill and aims at the pointer; the cast waits for the release.
  EXPECT_EQ(fireball.numberOfUses, 0);
  gamer.Release(fireball.shortcut).Wait(0.1f);
  EXPECT_EQ(fireball.numberOfUses, 1);
}

// The key last pressed decides, so a press whose skill is not ready lets go of the held one.
TEST(Keys, PressingTheKeyOfASkillThatIsNotReadyDropsTheHeldOne) {
  Skirmish fight;
  Player& hero = fight.Hero();
  Skill& fireball = fight.SkillOf(hero, "Fireball");
  // Any other skill with a key of its own will do. One that shares Fireball's key would make the
  // two presses impossible to tell apart.
  const Ref<Skill>* other = FindIf(hero.skillList, [&](Ref<Skill> skill) {
    return skill && skill.Get() != &fireball && skill->shortcut != KeyCode::None &&
           skill->shortcut != KeyCode::Mouse1 && skill->shortcut != fireball.shortcut;
  });
  ASSERT_TRUE(other);
  Skill& waiting = **other;
  fight.RunUntil([&] { return fireball.coolingDown <= 0; });
  Gamer& gamer = *fight.gamers[0];
  gamer.MoveTo(hero.Position().XY() + Vec2{8, 0}).Hold(fireball.shortcut).Wait(0.3f);
  ASSERT_EQ(hero.skillPressed, &fireball);
  // Much longer than the rest of the test, so the second skill cannot become ready by chance.
  fight.Do(hero, [&] { waiting.coolingDown = 30; });
  gamer.Press(waiting.shortcut).Wait(0.1f);
  EXPECT_FALSE(hero.skillPressed);
  // Letting go of the first key would normally cast Fireball. As the hold was dropped by the
  // second press, neither skill may count a use.
  gamer.Release(fireball.shortcut).Wait(0.3f);
  EXPECT_EQ(fireball.numberOfUses, 0);
  EXPECT_EQ(waiting.numberOfUses, 0);
}

}  // namespace
}  // namespace tharn
