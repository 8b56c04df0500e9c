// Finding partners and playing on with them: the queues, their invitations, a room of strangers,
// and another game straight from the results.
#include <map>

#include "engine/text/label.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/online/ladder_queue_manager.h"
#include "game/sheet/placing.h"
#include "journeys/stage_journey.h"
#include "server/storage/database.h"

namespace tharn {
namespace {

class Together : public StageJourney {};

TEST_F(Together, FriendsPlayAgainFromTheResults) {
  Gamer& host = Champion("Host", 3);
  Gamer& guest = Champion("Guest", 3);
  const Autopilot hostPilot(host), guestPilot(guest);
  party.Join(host, guest);
  TapIntoBattle(host, "tharn");
  WaitForBattle(guest);
  for (Gamer* gamer : {&host, &guest}) {
    WaitForResults(*gamer);
    WalkResults(*gamer);
  }
  EXPECT_EQ(host.RoomName(), guest.RoomName());

  // A Tharn level's results offer the next level, which only the host can start.
  guest.Tap("Start").WaitFor("Only the host can start the game.");
  host.Tap("Start");
  const int gameId = WaitForBattle(host).gameid;
  EXPECT_EQ(WaitForBattle(guest).gameid, gameId);
  EXPECT_EQ(StageOf(guest)->tier, 5);
  for (Gamer* gamer : {&host, &guest}) WaitForResults(*gamer);
  EXPECT_EQ(host.User().tharn, 5);
  EXPECT_EQ(guest.User().tharn, 5);
  ExpectNoTrouble(host);
  ExpectNoTrouble(guest);
}

TEST_F(Together, AGroupCannotQueueForTheArena) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  party.Join(host, guest);
  TapQueue(host, "arena");
  host.WaitFor("Can't queue Arena ladder as a group.. yet !");
  EXPECT_FALSE(host.Do([] { return LadderQueueManager::Instance()->HasSearch(); }));
  EXPECT_TRUE(host.web.SentTo("ladder_queue").empty());
}

TEST_F(Together, AnArenaSearchCancelsAndThenInvitesWhoeverIsIdle) {
  Gamer& seeker = Champion("Seeker");
  Gamer& idler = Weakling("Idler");
  const Autopilot pilot(seeker);

  TapQueue(seeker, "arena");
  seeker.WaitFor("Searching for players..");
  // The search shows in the top bar, so the page it was started from stays whole.
  seeker.Do([] {
    const Rect search = AreaOf(*Target("Searching for players..").Matches().at(0)->Parent());
    EXPECT_FALSE(search.Overlaps(AreaOf(*Target("Arena PvP").Matches().at(0))));
    EXPECT_THAT(BadlySetTexts(), testing::ElementsAre());
  });
  seeker.Tap(Target("Cancel").In("Searching"));
  seeker.WaitUntil([&] { return !seeker.Sees("Searching for players.."); });
  EXPECT_FALSE(seeker.Do([] { return LadderQueueManager::Instance()->HasSearch(); }));
  idler.Wait(16);
  EXPECT_FALSE(idler.Sees(kArenaInvitation));

  TapQueue(seeker, "arena");
  idler.WaitFor(kArenaInvitation, 16).Tap("Join");
  StageManager& stage = WaitForBattle(seeker, 60);
  EXPECT_EQ(WaitForBattle(idler).gameid, stage.gameid);
  EXPECT_EQ(stage.game->players.size(), 4u);
  EXPECT_EQ(seeker.RoomName(), idler.RoomName());

  WaitForResults(idler, 600);
  WaitForResults(seeker, 600);
  EXPECT_TRUE(Won(seeker));
  EXPECT_FALSE(Won(idler));
  EXPECT_EQ(idler.web.SentTo("end_game").size() + seeker.web.SentTo("end_game").size(), 1u);
  ExpectNoTrouble(seeker);
}

// Strangers do not wait on each other for long: the master's open choice counts down, and then
// every choice that is still open takes its first card.
TEST_F(Together, AChoiceInACoopRunThatNobodyMakesIsMadeAfterTheCountdown) {
  Gamer& first = Champion("First");
  Gamer& second = Champion("Second");
  const Autopilot firstPilot(first, {.picksCards = false}),
      secondPilot(second, {.picksCards = false});
  TapCoopQueue(first);
  const StageManager& stage = WaitForBattle(first);
  TapCoopQueue(second);
  WaitForBattle(second);
  ASSERT_TRUE(stage.isCoop);

  const auto isChoosing = [&] { return stage.chooseSkillInGame->IsShown(); };
  party.RunUntil(isChoosing, 120);
  party.Run(8);
  EXPECT_TRUE(isChoosing());
  EXPECT_THAT(stage.chooseSkillInGame->countdown->text, testing::AnyOf("1", "2"));
  party.RunUntil([&] { return !isChoosing(); }, 3);
  party.RunUntil([&] { return !stage.showing && !StageOf(second)->showing; }, 2);
  EXPECT_FALSE(StageOf(second)->chooseSkillInGame->IsShown());
}

TEST_F(Together, ThreeStrangersShareACoopRunOverABadLinkAndOneComesLate) {
  Gamer& first = Champion("First");
  Gamer& second = Champion("Second");
  Gamer& late = Champion("Late");
  const std::vector<Gamer*> everybody{&first, &second, &late};
  Autopilot firstPilot(first), secondPilot(second), latePilot(late, {.picksCards = false});
  for (Gamer* gamer : everybody) {
    gamer->roomLink->quality = {.delay = 0.15, .jitter = 0.05, .loss = 0.05};
  }
  TapCoopQueue(first);
  StageManager& stage = WaitForBattle(first);
  TapCoopQueue(second);
  WaitForBattle(second);
  party.RunUntil([&] { return stage.num_demon_waves_spawned == 2; }, 60);
  TapCoopQueue(late);
  StageManager& lateStage = WaitForBattle(late);
  EXPECT_FALSE(lateStage.isSpectator);
  EXPECT_EQ(first.RoomName(), late.RoomName());
  EXPECT_EQ(second.RoomName(), late.RoomName());

  // The late one keeps its level-up open, and so holds the room still.
  party.RunUntil([&] { return lateStage.chooseSkillInGame->IsShown(); }, 120);
  party.Run(2);
  for (Gamer* gamer : everybody) EXPECT_TRUE(StageOf(*gamer)->showing);
  EXPECT_EQ(stage.game->players.size(), 3u);
  ExpectOneField(everybody);
  latePilot.Habit().picksCards = true;
  party.RunUntil([&] { return lateStage.survivor_stage == 2; }, 300);

  // Strangers do not end each other's runs. Each leaves with their own rewards, and whoever is
  // master then keeps the enemies coming for those who stay.
  firstPilot.Habit().fights = false;
  party.RunUntil([&] { return !stage.showing; });
  LeaveByMenu(first);
  WaitForResults(first);
  EXPECT_EQ(Upload(first).Field("player_ids"), ToText(first.User().id));
  EXPECT_EQ(first.User().num_survivor_games, 11);
  party.Quit(first);
  party.RunUntil([&] { return lateStage.survivor_stage == 3; }, 300);
  EXPECT_EQ(lateStage.game->players.size(), 2u);

  for (Gamer* gamer : {&second, &late}) {
    (gamer == &late ? latePilot : secondPilot).Habit().fights = false;
    party.RunUntil([&] { return !StageOf(*gamer)->showing; });
    LeaveByMenu(*gamer);
    WaitForResults(*gamer);
    EXPECT_EQ(Upload(*gamer).Field("player_ids"), ToText(gamer->User().id));
    EXPECT_EQ(gamer->User().num_survivor_games, 11);
    ExpectNoTrouble(*gamer);
  }
}

// Strangers meet through the queue, beat the guardians together, and then fight each other for the
// treasure until one is left.
TEST_F(Together, FourStrangersFightItOutForTheCompetitiveTreasure) {
  int round = 0;
  for (const auto& [link, quality] : kLinks) {
    SCOPED_TRACE(link);
    ++round;
    std::vector<Gamer*> fighters;
    std::vector<Autopilot> pilots;
    for (const char* name : {"First", "Second", "Third", "Fourth"}) {
      Gamer& fighter = Champion(Fill("{0}{1}", name, round));
      fighter.roomLink->quality = quality;
      // Enough to outlast the guardians, but not one another.
      party.Storage().Run("UPDATE characters SET maxHealth = 1800 WHERE id = ?", fighter.User().id);
      fighter.Refresh();
      pilots.emplace_back(fighter, Habits{.loots = false});
      fighters.push_back(&fighter);
    }
    Gamer& first = *fighters[0];
    TapQueue(first, "competitive");
    party.RunUntil([&] { return StageOf(first) && StageOf(first)->stageStarted; }, 30);
    for (Gamer* fighter : fighters) {
      if (fighter != &first) TapQueue(*fighter, "competitive");
    }
    for (Gamer* fighter : fighters) {
      EXPECT_EQ(WaitForBattle(*fighter, 30).gameid, StageOf(first)->gameid);
      EXPECT_EQ(fighter->RoomName(), first.RoomName());
    }
    ASSERT_EQ(StageOf(first)->game->players.size(), 4u);

    party.RunUntil(
        [&] {
          return std::ranges::all_of(
              fighters, [](Gamer* fighter) { return StageOf(*fighter)->friendlyFire; });
        },
        300);
    party.RunUntil(
        [&] {
          return std::ranges::all_of(fighters,
                                     [](Gamer* fighter) { return StageOf(*fighter)->gameOver; });
        },
        300);
    // Long enough for the last blows to land everywhere, and short of the results.
    party.Run(1);
    ExpectOneField(fighters);
    // The treasure goes to the last one standing, as every client saw it.
    ASSERT_TRUE(StageOf(first)->playerWhoWonBrawl);
    const int winner = StageOf(first)->playerWhoWonBrawl->playerid;
    for (const auto& [id, unit] : Field(first)) EXPECT_EQ(unit.second, id != winner) << id;
    for (Gamer* fighter : fighters) {
      const StageManager& stage = *StageOf(*fighter);
      ASSERT_TRUE(stage.playerWhoWonBrawl);
      EXPECT_EQ(stage.playerWhoWonBrawl->playerid, winner);
      EXPECT_EQ(stage.success, 1);
    }
    int uploads = 0;
    for (Gamer* fighter : fighters) {
      WaitForResults(*fighter, 30);
      for (const WebLink::Sent& upload : fighter->web.SentTo("end_game")) {
        EXPECT_EQ(upload.Field("brawl_winner"), ToText(winner));
        ++uploads;
      }
      ExpectNoTrouble(*fighter);
    }
    EXPECT_EQ(uploads, 1);
    pilots.clear();
    for (Gamer* fighter : fighters) party.Quit(*fighter);
  }
}

// A draft has no way out but the end of its level, so it must come however the partners go.
TEST_F(Together, FriendsDraftTogetherAndTheGuestFinishesWhenTheHostLeaves) {
  int round = 0;
  for (const auto& [link, quality] : kLinks) {
    SCOPED_TRACE(link);
    auto [host, guest] = Champions(++round, quality);
    const Autopilot hostPilot(host), guestPilot(guest);
    party.Join(host, guest);
    TapQueue(host, "draft");
    PickDraftCards(host);
    PickDraftCards(guest);
    host.WaitToTap("Start").Tap("Start");
    StageManager& stage = WaitForBattle(host);
    StageManager& guestStage = WaitForBattle(guest);
    EXPECT_EQ(guestStage.gameid, stage.gameid);
    EXPECT_NE(stage.other_player_draft_id, -1);
    EXPECT_EQ(guestStage.game->players.size(), 2u);
    EXPECT_FALSE(guestStage.ui->menu->buttonLeaveGame->IsActive());

    party.RunUntil([&] { return guestStage.num_demon_waves_spawned == 1; }, 60);
    host.Rooms().Leave();
    party.Step();
    party.Quit(host);
    WaitForResults(guest, 120);
    // The new master reports the level, for the one who went as well.
    EXPECT_THAT(Upload(guest).Field("player_ids"), testing::StartsWith(ToText(guest.User().id)));
    ExpectNoTrouble(guest);
    party.Quit(guest);
  }
}

}  // namespace
}  // namespace tharn
