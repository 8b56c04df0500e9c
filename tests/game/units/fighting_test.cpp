// Demons, guardians and pets, left to their own logic.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/lists.h"
#include "base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/data/cst.h"
#include "game/online/room_controller.h"
#include "game/units/lifewell.h"
#include "game/units/player_status.h"
#include "support/game/autopilot.h"
#include "support/game/skirmish.h"
#include "support/seeding.h"

namespace tharn {
namespace {

constexpr Vec3 kCentre = Skirmish::kCentre;

// Passed to Skirmish as a seed. With a million health the player outlasts long fights, so a test
// ends by its own condition and not by the hero's death.
void Tough(server::Database& db, const UserData& user) {
  db.Run("UPDATE characters SET maxHealth = 1000000 WHERE id = ?", user.id);
}

// The pet hangs on main_id while the health is set on the character's own id, so the two must not
// be swapped.
void WithPet(server::Database& db, const UserData& user) {
  Tough(db, user);
  seed::Pet(db, user.main_id, "Cerberus", 1, 0);
}

TEST(Demons, EachKindHuntsThePlayerFallsAndVanishesOnBothClients) {
  Skirmish fight({.players = 2, .seed = Tough});
  for (const std::string_view kind : Cst::ALL_DEMONS_SKINS) {
    SCOPED_TRACE(kind);
    // Held as Ref, not as a plain reference, because the test goes on asking about both units
    // after they have been destroyed; an empty Ref then reads as false.
    const Ref<Demon> demon = fight.AddDemon(std::string(kind), kCentre + Vec3{25, 3});
    const Ref<Demon> seen = fight.Copy(*demon, 1);
    fight.RunUntil([&] { return seen->damageToPlayers > 0; }, 15);
    // The demon starts 25 to the east of the centre, so facing its prey means a mirrored skin,
    // which is a negative x scale.
    EXPECT_LT(seen->skin->Self().LocalScale().x, 0) << "it looks west";
    EXPECT_LT(Distance(seen->Position(), demon->Position()), 1.5f);

    // The blow is struck on the second client's copy, so it has to reach the demon's owner and the
    // death has to come back. The demon leaves the game's list first; the unit itself stays about
    // 3 more seconds on both clients.
    fight.Hurt(*seen, 9999);
    fight.RunUntil([&] { return fight.Stage(1).game->demons.empty(); });
    EXPECT_NEAR(fight.RunUntil([&] { return !demon && !seen; }), 3, 0.2);
    // Without this the kills would add up towards a level, and a level opens the skill choice in
    // the middle of the next round.
    for (int client : {0, 1}) fight.Hero(client).xp = 0;
  }
  // One kill for each kind in ALL_DEMONS_SKINS, so a kind added to that list changes this number.
  EXPECT_EQ(fight.Hero(1).demonsKilled, 4);
}

TEST(Demons, InTheOpenWorldOneWakesWhenAPlayerComesNear) {
  Skirmish fight({.seed = Tough});
  fight.Stage().gameMode = "world";
  Player& hero = fight.Hero();
  // From -45 to +40 the two are 85 apart, and the demon must stay idle for 2 seconds. Later the
  // hero is set down 10 away, and the demon must list it as an enemy within 1.1 seconds.
  hero.SetPosition(kCentre - Vec3{45, 0});
  Demon& demon = fight.AddDemon("blue_spider", kCentre + Vec3{40, 0});
  fight.Run(2);
  EXPECT_FALSE(demon.target);
  EXPECT_THAT(demon.potentialEnemies, testing::IsEmpty());
  hero.SetPosition(demon.Position() - Vec3{10, 0});
  fight.RunUntil([&] { return !demon.potentialEnemies.empty(); }, 1.1);
  fight.RunUntil([&] { return hero.gotHit; });
}

TEST(Guardians, EachUsesItsWholeKitHurtsAndIsCountedWhenItFalls) {
  Skirmish fight({.players = 2, .seed = Tough});
  StageManager& stage = fight.Stage();
  stage.gameMode = "world";
  for (const std::string_view name : Cst::ALL_GUARDIANS) {
    SCOPED_TRACE(name);
    const Ref<Guardian> boss = fight.AddGuardian(std::string(name), 7);
    const Ref<Guardian> seen = fight.Copy(*boss, 1);
    fight.Hurt(*boss, 10);  // something to heal
    ASSERT_EQ(boss->skillList.size(), GuardianKit(name, 7).size());
    // Done means that the guardian has hurt a player and that each skill of its kit has been used
    // at least once, so a skill its logic can never choose makes the wait run out.
    const auto hasDoneAll = [&] {
      return boss->damageToPlayers > 0 && std::ranges::all_of(boss->skillList, [](auto skill) {
               return skill->numberOfUses > 0;
             });
    };
    // A wait that throws is noted as a failure of this guardian alone, and the loop still goes on
    // to the others.
    EXPECT_NO_THROW(fight.RunUntil(hasDoneAll, 90));
    EXPECT_EQ(seen->skillList.size(), boss->skillList.size());

    // An immortal guardian cannot be felled, so it skips the death checks and is just removed
    // below, as the fallen ones are.
    if (!boss->IsImmortal()) {
      fight.Hurt(*boss, boss->health);
      fight.Run(0.1);
      EXPECT_TRUE(Contains(stage.guardiansKilled, name));
      EXPECT_TRUE(stage.game->guardians.empty());
      fight.RunUntil([&] { return fight.Stage(1).game->guardians.empty(); });
    }
    boss->DestroySelf();
    // Once its last blow has landed, the watcher has seen the same ones.
    fight.RunUntil([&] { return !seen; });
    fight.Run(1);
    for (int client : {0, 1}) {
      // Each hero is compared with its copy on the other client, so a hit that landed on one side
      // alone shows up as a difference in health.
      EXPECT_EQ(fight.Copy(fight.Hero(client), 1 - client).health, fight.Hero(client).health);
    }
  }
  // One for each guardian that can fall; the immortal are not counted because they never enter the
  // branch above.
  EXPECT_EQ(stage.guardian_kills, 9);
}

TEST(Guardians, TheLastOneClosesASurvivorStage) {
  Skirmish fight({.seed = Tough});
  Guardian& first = fight.AddGuardian("Cerberus");
  Guardian& last = fight.AddGuardian("Nimrod", 1, kCentre - Vec3{30, 0});
  fight.Hurt(first, 9999);
  fight.Run(0.2);
  // With one of two guardians still standing the stage must stay at 1. The fall of the second
  // moves it to 2 and gives the hero a level.
  EXPECT_EQ(fight.Stage().survivor_stage, 1);
  fight.Hurt(last, 9999);
  fight.Run(0.2);
  EXPECT_EQ(fight.Stage().survivor_stage, 2);
  EXPECT_EQ(fight.Hero().inGameLevel, 1);

  const auto asked = fight.gamers[0]->web.SentTo("create_guardian_loots");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].Field("guardian"), "Nimrod");
  // The stage sent is the one in which the guardian fell, although the counter already stands at 2
  // by now. The request therefore has to take its value before the stage is advanced.
  EXPECT_EQ(asked[1].Field("survivor_stage"), "1");
  EXPECT_THAT(fight.gamers[0]->web.refusals, testing::IsEmpty());
}

TEST(Guardians, VulpyroRisesStrongerAndFreeOfSlows) {
  Skirmish fight({.players = 2, .seed = Tough});
  for (int client : {0, 1}) fight.Stage(client).survivor_stage = 4;
  Guardian& boss = fight.AddGuardian("Vulpyro");
  Guardian& seen = fight.Copy(boss, 1);
  ASSERT_EQ(seen.maxHealth, 400);
  Skill& ice = fight.SkillOf(fight.Hero(), "Ice Pike");
  ice.finalSlowAmount = 1;
  // At 500 seconds the slow cannot run out during the test, so a multiplier of 0 at the end proves
  // that rising has removed it.
  ice.finalSlowDuration = 500;
  boss.RequestDebuff(ice.view->Id());

  // Each rise multiplies the health by 1.75: 400 becomes 700, and 700 becomes 1225. The bar must
  // read 100 percent, so its maximum has to grow along with the health.
  for (const int health : {700, 1225}) {
    fight.Hurt(seen, 9999);
    fight.RunUntil([&] { return boss.dying; });
    EXPECT_NEAR(fight.RunUntil([&] { return !seen.dying; }), 2.5, 0.15);
    for (const Guardian* copy : {&boss, &seen}) {
      EXPECT_EQ(copy->health, health);
      EXPECT_EQ(copy->status->bar->CurrentHealthPercentage(), 100);
    }
    fight.Run(0.2);
  }
  EXPECT_EQ(seen.tierText->text, "3");
  EXPECT_TRUE(seen.tierText->IsShown());
  EXPECT_EQ(boss.currentSlowMultiplier, 0);
  fight.RunUntil([&] { return fight.SkillOf(boss, "Hellfire").numberOfUses > 0; }, 40);
  // A fall from which it rises again is no kill, so two of them leave the counter at 0.
  EXPECT_EQ(fight.Stage().guardian_kills, 0);
}

TEST(Guardians, OneThatAPlayerMadeForHimselfTakesNoPartInTheFight) {
  Skirmish fight({.players = 2, .seed = Tough});
  Gamer& guest = *fight.gamers[1];
  // Rooms().Create makes the guest the owner, whereas enemies that take part belong to the master.
  // Both clients must leave the unit out of their lists, the guest's own client included.
  guest.Do([&] {
    guest.Rooms().Create("Guardian", kCentre + Vec3{10, 0}, {std::string("Luci"), 2});
  });
  fight.Run(3);
  for (int client : {0, 1}) EXPECT_THAT(fight.Stage(client).game->guardians, testing::IsEmpty());
}

TEST(Demons, OneThatAPlayerMadeForHimselfTakesNoPartInTheFight) {
  Skirmish fight({.players = 2, .seed = Tough});
  Gamer& guest = *fight.gamers[1];
  guest.Do([&] {
    guest.Rooms().Create("Demon", kCentre + Vec3{10, 0}, {std::string("wasp"), 1, 1});
  });
  fight.Run(3);
  for (int client : {0, 1}) EXPECT_THAT(fight.Stage(client).game->demons, testing::IsEmpty());
}

TEST(Guardians, OneTurnsFromAnInvisiblePlayerToAnother) {
  Skirmish fight({.players = 2, .seed = Tough});
  Guardian& boss = fight.AddGuardian("Phlegyas");
  fight.RunUntil([&] { return boss.target == &fight.Hero(0); });
  fight.Hero(0).isInvisible = true;
  // The guardian runs on the first client, so its new target is that client's copy of the second
  // hero, not the hero object on the other client.
  fight.RunUntil([&] { return boss.target == &fight.Copy(fight.Hero(1), 0); }, 1.2);
  EXPECT_EQ(fight.Hero(0).skin->opacity, 0.55f);
}

TEST(Guardians, OneFacingTwoTurnsToTheOtherEveryFifteenSeconds) {
  Skirmish fight({.players = 2, .seed = Tough});
  Guardian& boss = fight.AddGuardian("Phlegyas");
  const Ref<Character> first = &fight.Hero(0);
  const Ref<Character> second = &fight.Copy(fight.Hero(1), 0);
  ASSERT_EQ(boss.target, first);
  // RunUntil returns the time it took, so the lower bound of 15 catches a switch that comes too
  // early, and the limit of 20 one that comes too late.
  EXPECT_GE(fight.RunUntil([&] { return boss.target != first; }, 20), 15);
  EXPECT_EQ(boss.target, second);
  EXPECT_EQ(boss.latestTarget, first);
  fight.Do(boss, [&] {
    // Ten picks keep a lucky draw from passing: an even choice between two players would give the
    // same one ten times in only 1 of 1024 runs.
    for (int pick = 0; pick < 10; ++pick) {
      boss.ChooseTar();
      EXPECT_EQ(boss.target, second) << "never the last one while there is a choice";
    }
  });
}

TEST(Enemies, ANewMasterTakesThemOver) {
  Skirmish fight({.players = 2, .seed = Tough});
  // These are the guest's copies, fetched while the master is still there. The same objects must
  // go on fighting after it leaves, now under the guest's control.
  Demon& demon = fight.Copy(fight.AddDemon("wasp"), 1);
  Guardian& boss = fight.Copy(fight.AddGuardian("Phlegyas"), 1);
  Player& guest = fight.Hero(1);
  fight.gamers[0]->Rooms().Leave();
  fight.RunUntil(
      [&] {
        // Damage is recorded under the attacker's view id, so both ids must turn up before the 20
        // seconds are over.
        return guest.damageReceivedTotal.Contains(demon.view->Id()) &&
               guest.damageReceivedTotal.Contains(boss.view->Id());
      },
      20);
}

TEST(Enemies, ALateWatcherFindsThemInTheGame) {
  Skirmish fight({.seed = Tough});
  Guardian& boss = fight.AddGuardian("Minos", 2);
  fight.AddDemon("wasp");
  fight.Hurt(boss, 50);

  Gamer& watcher = fight.party.NewPlayer("Watcher");
  const std::string room = fight.gamers[0]->RoomName();
  watcher.Do([&] { RoomController::Instance()->JoinPrivateRoom(room, false); });
  WaitForBattle(watcher);
  // Stage(1) looks the client up in this list, so the watcher has to be added before its stage is
  // read.
  fight.gamers.push_back(&watcher);
  fight.Run(1.5);

  const GameVariables& game = *fight.Stage(1).game;
  ASSERT_EQ(game.guardians.size(), 1u);
  EXPECT_EQ(game.demons.size(), 1u);
  EXPECT_EQ(game.guardians[0]->maxHealth, boss.maxHealth);
  // The boss was hurt before the watcher came, so its bar can match only if the present health is
  // handed over on joining, not just the maximum.
  EXPECT_EQ(game.guardians[0]->status->bar->CurrentHealth, boss.health);
  // The one player is the hero; the watcher has joined but does not count as a player.
  ASSERT_EQ(game.players.size(), 1u);
  EXPECT_FALSE(game.players[0]->dying || game.players[0]->loading);
}

// A freshly bound skill waits two seconds on a pet and a third of its cooldown and one second as a
// player's autocast; an enemy's skill and a player's own are ready at once.
TEST(Pets, TheirSkillsWaitTwoSecondsOnceBoundAndAnEnemysNotAtAll) {
  Skirmish fight({.players = 1, .seed = WithPet});
  fight.HoldEnemies();
  Player& hero = fight.Hero(0);
  Pet& pet = *hero.myPets.at(0);
  Demon& demon = fight.AddDemon("scorpion");
  Skill& autocast = fight.Learn(hero, "Fireball", 1, 5);
  Skill& manual = fight.Learn(hero, "Slash", 1, 1);
  ASSERT_TRUE(autocast.autocast && !manual.autocast);
  // Each unit is paired with the wait expected of a given skill. For the hero it depends on the
  // skill: an autocast with a cooldown of 6 waits 6 / 3 + 1 = 3 seconds, a manual one 0.
  const std::pair<Character*, std::function<float(const Skill&)>> units[] = {
      {&pet, [](const Skill&) { return 2.f; }},
      {&demon, [](const Skill&) { return 0.f; }},
      {&hero, [](const Skill& skill) { return skill.autocast ? skill.cooldown / 3 + 1 : 0; }},
  };
  for (const auto& [unit, wait] : units) {
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(unit->skillList.empty());
    for (const Ref<Skill>& skill : unit->skillList) {
      fight.Do(*unit, [&] {
        // Cleared first, so that the value read afterwards comes from ResetCooldown and not from a
        // wait already running.
        skill->coolingDown = 0;
        skill->ResetCooldown();
      });
      // The clock has already taken off the frame it started in.
      EXPECT_NEAR(skill->coolingDown, wait(*skill), 0.02f) << unit->Name() << " " << skill->Name();
    }
  }
}

TEST(Pets, OneFightsUnaidedAndReturnsAfterItsDefeat) {
  Skirmish fight({.players = 2, .seed = WithPet});
  Pet& pet = *fight.Hero(1).myPets.at(0);
  Pet& seen = fight.Copy(pet, 0);
  EXPECT_EQ(seen.health, 80);
  Demon& demon = fight.AddDemon("scorpion");
  // Far more health than the pet can take off in the time, so that the demon is still there when
  // the pet lands its hit.
  demon.health = demon.maxHealth = 9999;
  fight.RunUntil([&] { return seen.damageToDemons > 0; }, 20);
  // With the demon gone nothing else strikes the pet, and the return can be timed from the blow
  // given below.
  demon.DestroySelf();
  fight.Run(1);

  fight.Hurt(seen, 200);
  fight.RunUntil([&] { return pet.dying; });
  EXPECT_NEAR(fight.RunUntil([&] { return !seen.dying; }, 13), 12, 0.2);
  EXPECT_EQ(seen.health, 80);
  EXPECT_TRUE(pet.myCollider->IsEnabled() && seen.status->bar->IsShown());
}

TEST(Pets, OneStaysDownWhileItsOwnerIsAShade) {
  Skirmish fight({.players = 2, .seed = WithPet});
  Player& hero = fight.Hero();
  Pet& pet = *hero.myPets.at(0);
  fight.Hurt(pet, 200);
  fight.Hurt(hero, hero.health);
  // A pet is normally back after 12 seconds, so still being down after 13 shows that the owner's
  // state holds it back. Healing the owner releases it.
  fight.Run(13);
  EXPECT_TRUE(pet.dying);
  fight.Heal(hero, 10);
  fight.RunUntil([&] { return !pet.dying; }, 12);
}

TEST(Pets, OneIsPushedOutOfAGuardianNotIntoIt) {
  Skirmish fight({.seed = WithPet});
  Pet& pet = *fight.Hero().myPets.at(0);
  fight.HoldEnemies();
  // Without its routines the pet cannot walk out by itself, so the distance measured after a
  // single step comes from the push alone.
  pet.StopAllRoutines();
  Guardian& boss = fight.AddGuardian("Minos");
  pet.SetPosition(boss.Position() - Vec3{5, 0});
  fight.party.Step();
  EXPECT_GE(pet.myCollider->SeparationFrom(*boss.myCollider).distance, 1.5f);
}

TEST(Bots, OneLoadsItsRecordAttacksAndFleesAMeteor) {
  Skirmish fight({.seed = Tough});
  Player& hero = fight.Hero();
  Gamer& master = *fight.gamers[0];
  const int botId = fight.party.NewPlayer("Golem").User().id;
  // This must be written before the bot is created, because the bot loads its health from the
  // record.
  fight.party.Storage().Run("UPDATE characters SET maxHealth = 9999 WHERE id = ?", botId);
  Player& bot =
      *master.Rooms().Create("Player2", kCentre + Vec3{9, 0}, {true, botId}).Get<Player>();
  fight.RunUntil([&] { return !bot.loading; });
  EXPECT_EQ(bot.Name(), "Golem");
  // Players are allies until this is set, and the bot would have no reason to attack the hero.
  fight.Stage().friendlyFire = true;
  bot.Play();
  fight.RunUntil([&] { return bot.damageToPlayers > 0; }, 30);

  Skill& meteor = fight.SkillOf(hero, "Meteor");
  meteor.slotEquipped = 1;
  Skill& escape = fight.SkillOf(bot, "Teleport");
  EXPECT_EQ(escape.numberOfUses, 0) << "it is kept for dodging";
  std::vector<std::string> said;
  const Log::Listener listener([&](Log::Level, std::string_view line) {
    if (line.find("dodge") != std::string_view::npos) said.emplace_back(line);
  });
  // The condition itself casts Meteor at the bot on every check, because one cast need not make it
  // flee. The wait ends when Teleport is used for the first time.
  fight.RunUntil(
      [&] {
        hero.StartRoutine(meteor.Cast(bot.Position()));
        return escape.numberOfUses > 0;
      },
      60);
  EXPECT_THAT(said, testing::IsSupersetOf({"Golem will try to dodge skill Meteor",
                                           "It's safe, we go there to dodge"}));
}

TEST(Bots, OneCastsNothingThatWouldCutItsDodgeShort) {
  Skirmish fight({.seed = Tough});
  fight.Disarm();
  Gamer& master = *fight.gamers[0];
  const int botId = fight.party.NewPlayer("Golem").User().id;
  Player& bot =
      *master.Rooms().Create("Player2", kCentre + Vec3{9, 0}, {true, botId}).Get<Player>();
  fight.RunUntil([&] { return !bot.loading; });
  fight.Do(bot, [&] {
    // The bot's own skills go, so that Fireball, learned next, is the one thing it can cast. The
    // short run that follows gives the removal time to take effect.
    for (const Ref<Skill>& held : bot.skillList) held->view->DestroyForAll();
  });
  fight.Run(0.2);
  Skill& fireball = fight.Learn(bot, "Fireball", 1, 1);
  fight.Stage().friendlyFire = true;
  bot.Play();
  // This shows first that the bot does cast Fireball when free. Without it, the silence during the
  // dodge would prove nothing.
  fight.RunUntil([&] { return fireball.numberOfUses > 0 && !bot.isAttacking; });

  // Slowly, and towards the hero, who stays in reach all the while.
  bot.view->Teleport(kCentre + Vec3{9, 0});
  bot.StartRoutine(bot.MoveTowardsTarget(kCentre + Vec3{4, 0}, {.addSlow = 7, .isDodge = true}));
  // Ready at once, so it is the dodge and not the cooldown that holds the cast back.
  fireball.coolingDown = 0;
  const int uses = fireball.numberOfUses;
  // The walk goes from 9 to 4, so 5 units at the slowed pace. A cast that cut the dodge short
  // would end the wait before that time.
  const float wholeWay = 5 * bot.MoveAnimTime(bot.moveSpeed, 7);
  EXPECT_GT(fight.RunUntil([&] { return !bot.isCurrentMoveAIDodge; }), wholeWay - 0.05f);
  EXPECT_EQ(fireball.numberOfUses, uses);
  fight.RunUntil([&] { return fireball.numberOfUses > uses; }, 2);
}

TEST(Bots, OneWhoseRecordNeverComesSendsTheClientBackToTheMenu) {
  Skirmish fight;
  Gamer& master = *fight.gamers[0];
  master.web.Fail("inspect_player");
  master.Rooms().Create("Player2", kCentre + Vec3{9, 0}, {true, 77});
  // The bot gives up after 15 seconds without a record, and the client that made it goes back to
  // the menu and reports the error once.
  EXPECT_NEAR(fight.RunUntil([&] { return master.Scene() == "menu"; }, 16), 15, 0.1);
  master.WaitFor("Timeout on waiting for user update.");
  EXPECT_EQ(master.web.SentTo("error_log").size(), 1u);
}

TEST(Loading, AUnitOutsideABattleSendsAllBackAndOnlyItsOwnerSaysWhere) {
  Party party;
  Gamer& host = party.NewPlayer("Isolde");
  Gamer& guest = party.NewPlayer("Brannoch");
  party.Join(host, guest);
  for (Gamer* gamer : {&host, &guest}) {
    // An empty scene has none of the objects that a unit waits for when it loads, so the wait has
    // to time out on both clients.
    gamer->world.AddScene({"away", [](Object&) {}});
    gamer->world.LoadScene("away");
  }
  party.Run(0.2);
  host.Rooms().Create("Player2", {}, {false, -1});

  party.RunUntil([&] { return host.Scene() == "menu" && guest.Scene() == "menu"; }, 16);
  const auto reports = host.web.SentTo("error_log");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Field("title"),
            "Timeout on Wait for game & ui & stageManager & loginManager. scene = away");
  EXPECT_EQ(reports[0].Field("description"), fmt::format("gameId :  player : {}", host.User().id));
  // The guest's copy times out as well and sends it to the menu, but the report is left to the
  // owner, so one failure is logged once.
  EXPECT_TRUE(guest.web.SentTo("error_log").empty());
}

TEST(Sides, FriendlyFireTurnsEveryoneAgainstAllButTheirOwnPets) {
  Skirmish fight({.players = 2, .seed = WithPet});
  Player& hero = fight.Hero();
  Player& other = fight.Copy(fight.Hero(1), 0);
  Pet& pet = *hero.myPets.at(0);
  EXPECT_TRUE(hero.IsAlly(other) && pet.IsAlly(other));
  fight.Stage().friendlyFire = true;
  // The flag is read afresh by IsEnemy, while the colour of the name is brought up to date as the
  // game steps.
  fight.party.Step();
  EXPECT_TRUE(hero.IsEnemy(other) && pet.IsEnemy(other));
  EXPECT_TRUE(hero.IsAlly(pet) && pet.IsAlly(hero));
  EXPECT_EQ(other.status->statusName->color, kRed);

  other.isInvisible = true;
  EXPECT_TRUE(other.IsTargettableForAttack(hero)) << "seen from close by";
  // The same invisible player can be a target for the hero but not for its pet, so the answer
  // depends on who asks.
  EXPECT_FALSE(other.IsTargettableForAttack(pet));
}

TEST(Enemies, OnesOfKindsThatDoNotExistTakeNoPartInTheFight) {
  Skirmish fight({.players = 2, .seed = Tough});
  Gamer& guest = *fight.gamers[1];
  guest.Do([&] {
    guest.Rooms().Create("Guardian", kCentre + Vec3{10, 0}, {std::string("Nobody"), 99999});
    guest.Rooms().Create("Demon", kCentre + Vec3{10, 5}, {std::string("ghost"), -5, 1000000});
  });
  // The master is entitled to make enemies, so here it is the kind, not the ownership, that must
  // keep the guardian out.
  fight.gamers[0]->Do([&] {
    fight.gamers[0]->Rooms().CreateRoomObject("Guardian", kCentre - Vec3{10, 0}, {std::string("")});
  });
  fight.Run(3);
  for (int client : {0, 1}) {
    EXPECT_THAT(fight.Stage(client).game->guardians, testing::IsEmpty());
    EXPECT_THAT(fight.Stage(client).game->demons, testing::IsEmpty());
  }
  EXPECT_EQ(fight.Hero(0).health, fight.Hero(0).maxHealth);
}

}  // namespace
}  // namespace tharn
