// Things on the ground that players take by standing on them, seen from two clients.
#include "game/units/loot.h"

#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/battle_ui/heal_done.h"
#include "game/localisation/texts.h"
#include "game/units/health_bar.h"
#include "game/units/lifewell.h"
#include "game/units/player_status.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"
#include "rooms/client/view.h"
#include "support/game/skirmish.h"
#include "support/game/staged_fight.h"

namespace tharn {
namespace {

// Loot placed here is looted only once a test brings a player over with Move, so the test decides
// when the looting starts.
constexpr Vec3 kAside = Skirmish::kCentre + Vec3{15, 0};

// The order of the members matters: hero is bound to a player inside fight, so fight must be
// declared, and so built, first. The constructor's body runs after both.
class Looting : public testing::Test {
 protected:
  Looting() { fight.HoldEnemies(); }

  // Spawns the loot at client 0 and returns that client's copy, but only after client 1 has a view
  // with the same id. Seen relies on that wait.
  Loot& Drop(const std::string& type, Vec3 at, int value = 30) {
    Loot& loot = SpawnLoot(*fight.gamers[0], at.XY(), type, value);
    fight.RunUntil(
        [&] { return static_cast<bool>(fight.gamers[1]->Rooms().FindView(loot.view->Id())); });
    return loot;
  }
  // Client 1's copy of the same loot, found by view id. The result is dereferenced unchecked, so
  // call it only for loot that Drop returned and that still exists.
  Loot& Seen(const Loot& loot) { return *fight.gamers[1]->Rooms().Find<Loot>(loot.view->Id()); }
  void Move(Player& unit, Vec3 to) {
    fight.Do(unit, [&] { unit.view->Teleport(to); });
  }

  Skirmish fight{{.players = 2}};
  Player& hero = fight.Hero(0);
};

TEST_F(Looting, ATreasureTakesItsTimeAndSteppingOffStartsItAgain) {
  Loot& treasure = Drop("treasure", kAside);
  Loot& seen = Seen(treasure);
  Move(hero, kAside);
  fight.RunUntil([&] { return treasure.lootingPlayer && seen.lootingPlayer; });
  // Half of the 0.8 s that a treasure takes in this fight, so it must still be unlooted.
  fight.Run(0.4);
  EXPECT_FALSE(treasure.isLooted);
  // Green for the looter, red for the other.
  const Color looter = treasure.healthBar->barIcon->color, other = seen.healthBar->barIcon->color;
  EXPECT_GT(looter.g, looter.r);
  EXPECT_GT(other.r, other.g);

  Move(hero, kAside + Vec3{10, 0});
  fight.RunUntil([&] { return !treasure.lootingPlayer && !seen.lootingPlayer; });
  EXPECT_EQ(treasure.lootingTime, 0);
  Move(hero, kAside);
  // In a survivor run it takes 0.8 s, from the start.
  EXPECT_NEAR(fight.RunUntil([&] { return treasure.isLooted; }), 0.8f, 0.1f);
}

TEST_F(Looting, UntouchedGoldGoesAfterSevenSecondsOnBothClientsAndEndsNothing) {
  Loot& gold = Drop("gold", kAside);
  // Held as Ref because both copies are destroyed during the test, and a Ref can be asked whether
  // its object is still there.
  const Ref<Loot> mine = &gold, theirs = &Seen(gold);
  // The visual is switched off before the object goes, which leaves a moment in which existTime
  // can still be read.
  fight.RunUntil([&] { return !mine->visual->IsActive(); }, 8);
  EXPECT_NEAR(mine->existTime, 7, 0.1f);
  fight.RunUntil([&] { return !mine && !theirs; }, 3);
  EXPECT_FALSE(fight.Stage(0).showing);
  EXPECT_FALSE(fight.Stage(1).showing);
}

TEST_F(Looting, AShadeCannotTakeGoldButIsBroughtBackByHealth) {
  Player& guest = fight.Hero(1);
  Player& seen = fight.Copy(guest, 0);
  // Ten more than the guest has left, dealt to the host's copy. The guest's own object must then
  // turn into a shade.
  fight.Hurt(seen, seen.health + 10);
  fight.RunUntil([&] { return guest.isShade && !guest.dying; }, 8);

  Loot& gold = Drop("gold", guest.Position());
  // The gold lies right under the shade, so only its being a shade can keep it from being claimed
  // in this time.
  fight.Run(1.5);
  EXPECT_FALSE(gold.lootingPlayer || gold.isLooted);

  // The value of 30 is what the revived guest must have as health, on both clients and on both
  // status bars.
  Drop("health", guest.Position() + Vec3{0.5f, 0}, 30);
  fight.RunUntil([&] { return !guest.isShade && !seen.isShade; });
  fight.Run(0.5);
  for (const Player* copy : {&guest, &seen}) {
    EXPECT_EQ(copy->health, 30);
    EXPECT_EQ(copy->status->bar->CurrentHealth, 30);
  }
}

// Only the looter's client sees what a treasure adds for the hits that were not taken.
TEST_F(Looting, ATreasureNamesTheNoHitBonusesOfItsStageAndOfTheGame) {
  const auto [stageBonus, gameBonus] = fight.gamers[0]->Do([] {
    const Texts& texts = Texts::Instance();
    return std::pair{texts.noHitStageBonus, texts.noHitBonus};
  });
  const std::string stageLine = "<b>+25%</b> " + stageBonus;
  // The stage bonus needs an unhit result for stage 1, and the game bonus also needs a hero who
  // was not hit. A hit in stage 1, a result for stage 2 alone or an empty list shows nothing, even
  // with gotHit false on the hero.
  const struct {
    std::vector<StageResultData> results;
    bool hitInTheGame;
    std::vector<std::string> shown;
  } cases[] = {
      {{{.stage = 1, .gotHit = false}}, false, {stageLine + "\n<b>+50%</b> " + gameBonus}},
      {{{.stage = 1, .gotHit = false}}, true, {stageLine}},
      {{{.stage = 1, .gotHit = true}}, false, {}},
      {{{.stage = 2, .gotHit = false}}, false, {}},
      {{}, false, {}},
  };
  // One entry for each HealDone in that client's world. Both bonuses share one text, joined by a
  // line break, so the first case expects a single entry.
  const auto textsOn = [&](int client) {
    std::vector<std::string> texts;
    for (const Ref<HealDone>& text : fight.gamers[client]->world.FindAll<HealDone>())
      texts.push_back(text->text->text);
    return texts;
  };
  for (const auto& [results, hitInTheGame, shown] : cases) {
    fight.Stage(0).stageResults = results;
    hero.gotHit = hitInTheGame;
    Loot& treasure = Drop("treasure", hero.Position());
    fight.RunUntil([&] { return treasure.isLooted; });
    fight.Run(0.1);
    EXPECT_EQ(textsOn(0), shown);
    EXPECT_THAT(textsOn(1), testing::IsEmpty());
    // The staged treasure is not in the game's list, so the master's copy stays where it was.
    fight.RunUntil([&] { return textsOn(0).empty(); }, 4);
  }
}

TEST_F(Looting, AStunnedUnitLetsGoAndCannotClaimUntilItRecovers) {
  Loot& treasure = Drop("treasure", hero.Position());
  Loot& seen = Seen(treasure);
  fight.RunUntil([&] { return treasure.lootingPlayer && seen.lootingPlayer; });
  fight.Do(hero, [&] { hero.isStunned = true; });
  fight.RunUntil([&] { return !treasure.lootingPlayer && !seen.lootingPlayer; });
  EXPECT_EQ(treasure.lootingTime, 0);
  // Longer than the 0.8 s a treasure takes here, so a stunned hero able to claim it would have
  // finished by now.
  fight.Run(1.5);
  EXPECT_FALSE(treasure.lootingPlayer || treasure.isLooted);

  // The hero never left the spot, so recovering is enough to start the looting again, with no new
  // step onto the treasure.
  fight.Do(hero, [&] { hero.isStunned = false; });
  fight.RunUntil([&] { return treasure.isLooted; });
}

// A rescue takes as long as a treasure outside a survivor run; what takes no time shows no bar.
TEST_F(Looting, ACaptiveTakesFourSecondsAndGoldIsTakenWithoutABar) {
  Loot& captive = Drop("Korgar", hero.Position());
  EXPECT_NEAR(fight.RunUntil([&] { return captive.isLooted; }), 4, 0.2f);

  // Dropped 12 away from the hero, so both copies can be watched from before he arrives.
  Loot& gold = Drop("gold", hero.Position() + Vec3{12, 0});
  Loot& seen = Seen(gold);
  bool barShown = false;
  Move(hero, gold.Position());
  fight.RunUntil([&] {
    // Adds up over every check of the condition, so a bar that showed only briefly is still
    // caught.
    barShown |= gold.bar->IsActive() || seen.bar->IsActive();
    return gold.isLooted && seen.isLooted;
  });
  EXPECT_FALSE(barShown);
}

// At the end of a brawl the treasure lies there for anyone; when nobody takes it, the brawl is
// over.
TEST_F(Looting, AnUntakenBrawlTreasureEndsTheMatchButExpiringGoldDoesNot) {
  // Each client has its own stage, so the brawl has to be set up on both.
  for (int client = 0; client < 2; ++client) {
    fight.Stage(client).gameMode = "competitive";
    fight.Stage(client).ladderHappeningHappened = true;
  }
  const Ref<Loot> gold = &Drop("gold", kAside);
  const Ref<Loot> treasure = &Drop("treasure", kAside + Vec3{0, 10});
  const float goldGone = fight.RunUntil([&] { return !gold; }, 10);
  EXPECT_FALSE(fight.Stage(0).gameOver || fight.Stage(1).gameOver);

  const float over =
      fight.RunUntil([&] { return fight.Stage(0).gameOver && fight.Stage(1).gameOver; }, 100);
  // The second wait starts only when the gold is gone, so the two are added to measure from the
  // drop. If the gold went after 9 s, the match would have to end about 91 s later.
  EXPECT_NEAR(goldGone + over, 100, 0.5f);
  EXPECT_EQ(fight.Stage(0).success, 1);
  // The match ends as a success, but with no winner named on either client.
  for (int client = 0; client < 2; ++client) EXPECT_FALSE(fight.Stage(client).playerWhoWonBrawl);
}

// Someone who only watches does not make a game shared: the loot then needs no trip to the server.
TEST_F(Looting, BesideAWatcherTheOnlyFighterTakesGoldAtOnce) {
  fight.gamers[0]->Do([] { Use<rooms::Client>().SetPlayerProperties({{"isSpectator", true}}); });
  // Asked at client 1, because the new property must have arrived there before that client counts
  // itself as the only fighter.
  const auto fighters = [&] { return fight.gamers[1]->Do([] { return Tools::NonSpecPlayers(); }); };
  fight.RunUntil([&] { return fighters().size() == 1; });
  Player& fighter = fight.Hero(1);
  const Loot& gold = Seen(Drop("gold", kAside));
  Move(fighter, kAside);
  fight.RunUntil([&] { return gold.isLooted; });
  // The ring must not be on when the gold is taken, as the fighter's client has nobody to wait
  // for.
  EXPECT_FALSE(gold.permaRing1->IsActive());
}

// Experience is shared out among the fighters, unless they fight one another.
TEST(LootShare, ExperienceGoesToEveryoneInEqualWholePartsOrAllToTheLooterInFriendlyFire) {
  Skirmish fight{{.players = 2}};
  fight.HoldEnemies();
  Player& looter = fight.Hero(1);
  // Reads one player's xp from the copy at each client, so index 0 is client 0's view. Lists of
  // this kind are compared entry by entry below.
  const auto xpOnEveryClient = [&](const Player& unit) {
    std::vector<int> seen;
    for (int client = 0; client < 2; ++client) seen.push_back(fight.Copy(unit, client).xp);
    return seen;
  };
  // Indexed first by player and then by client, the same order that gained uses when it subtracts.
  std::vector<std::vector<int>> before;
  for (int client = 0; client < 2; ++client) before.push_back(xpOnEveryClient(fight.Hero(client)));
  const auto gained = [&](int client) {
    std::vector<int> now = xpOnEveryClient(fight.Hero(client));
    for (size_t i = 0; i < now.size(); ++i) now[i] -= before[client][i];
    return now;
  };

  // Eleven between two fighters gives 5 each, and the odd point goes to nobody.
  const Ref<Loot> shared = &SpawnLoot(*fight.gamers[0], looter.Position().XY(), "xp", 11);
  fight.RunUntil([&] { return !shared; });
  for (int client = 0; client < 2; ++client) EXPECT_THAT(gained(client), testing::Each(5));

  for (int client = 0; client < 2; ++client) fight.Stage(client).friendlyFire = true;
  // Takes a new baseline, so the 5 points from the shared loot do not count as gained in the
  // second part.
  for (int client = 0; client < 2; ++client) before[client] = xpOnEveryClient(fight.Hero(client));
  const Ref<Loot> taken = &SpawnLoot(*fight.gamers[0], looter.Position().XY(), "xp", 10);
  fight.RunUntil([&] { return !taken; });
  // The looter gets all 10, where sharing would have given 5 to each.
  EXPECT_THAT(gained(1), testing::Each(10));
  EXPECT_THAT(gained(0), testing::Each(0));
}

}  // namespace
}  // namespace tharn
