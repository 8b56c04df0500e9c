/*
 * Takes games from creation to rewards through the endpoints that a client posts to, then reads
 * the characters again to see what they were really given. Play does the whole round where nothing
 * has to happen in between; Start and End are used apart where a test acts during the game or
 * needs its number or loots. What a report does for anyone but its sender depends on the rooms, so
 * tests with several players seat them first, and the order of entering decides who is master.
 * Time passes only where a test moves `now` forward, be it for a late stage or for the next day.
 */
#include <future>

#include "base/strings.h"
#include "playing.h"

namespace tharn::server {
namespace {

using Games = Playing;

TEST_F(Games, AFirstRunBringsLevelsItemsAndTheGoldThatWasPickedUp) {
  const StartedGame game = Start(anna, "survivor");
  const Fields guardian = {{"game_id", game.id}, {"survivor_stage", 1}, {"guardian", "Cerberus"}};
  LootData treasure = Parsed<Loots>(Post(anna, "create_guardian_loots", guardian)).list.at(0);
  EXPECT_EQ(treasure.stage, 1);
  EXPECT_EQ(treasure.dropped_when, -1);
  // The bonus is claimed here by the client; it shows up below as the 25 in MF_when_looted.
  treasure.noHitStageBonus = true;
  LootData inflated = game.loots.at(0);
  inflated.value = 1'000'000;
  const LootData foreign = Start(boris, "survivor").loots.at(0);
  // Of these four, the treasure counts as an item and the game's own loot pays once at its
  // original value. The raised value, the repetition and the loot from the game of Boris must add
  // nothing.
  const std::vector loots{treasure, inflated, inflated, foreign};

  const UserRewards rewards =
      End(anna, game.id, {{"survivor_stage", 4}, Of(anna, "loots", ToJson(loots))}).at(0);
  // Boris reports the same stage without loots, which gives the baseline: whatever Anna has beyond
  // it came from her loots.
  const UserRewards bare = Play(boris, "survivor", {}, {{"survivor_stage", 4}});
  EXPECT_EQ(rewards.gold, bare.gold + game.loots[0].value);
  EXPECT_EQ(rewards.loots.size(), bare.loots.size() + 1);
  EXPECT_EQ(rewards.loots.at(0).MF_when_looted, 25);
  EXPECT_EQ(rewards.players.at(0).username, "Anna");

  const UserData user = Refresh(anna);
  EXPECT_EQ(user.level, 5);
  // Four levels gained bring a new character from level 1 to 5, and each leaves one skill offer
  // open, hence the four offers below.
  EXPECT_EQ(rewards.levelup, 4);
  EXPECT_EQ(user.xp, rewards.xp);
  EXPECT_EQ(user.gold, rewards.gold);
  EXPECT_EQ(user.maxHealth, 200 + rewards.maxHealthGain);
  EXPECT_EQ(user.num_survivor_games, 1);
  EXPECT_EQ(user.heat_completed, 0) << "a run that is left reports success too";
  EXPECT_FALSE(user.inventoryItems.empty());
  EXPECT_EQ(Offers(anna), 4);
}

// The items are rolled in the order that the loots are reported, whatever order they dropped in.
TEST_F(Games, LootsPayInTheOrderReported) {
  const StartedGame game = Start(anna, "survivor");
  std::vector<LootData> loots;
  now += 5 * 30;  // time enough for the fifth stage
  for (const auto& [stage, guardian] : {std::pair{1, "Cerberus"}, std::pair{5, "Minos"}}) {
    const Fields drop = {{"game_id", game.id}, {"survivor_stage", stage}, {"guardian", guardian}};
    loots.push_back(Parsed<Loots>(Post(anna, "create_guardian_loots", drop)).list.at(0));
  }
  loots[0].noHitStageBonus = true;
  // The loot of stage 1, which has the bonus, is now reported second. The expected values are
  // therefore 0 and then 25; in the order of dropping they would be 25 and then 0.
  std::ranges::reverse(loots);
  const UserRewards rewards =
      End(anna, game.id, {{"survivor_stage", 6}, Of(anna, "loots", ToJson(loots))}).at(0);
  ASSERT_GE(rewards.loots.size(), 2u);
  EXPECT_EQ(rewards.loots[0].MF_when_looted, 0);
  EXPECT_EQ(rewards.loots[1].MF_when_looted, 25);
}

TEST_F(Games, RepeatedAndConcurrentReportsPayOnce) {
  const int game = Start(anna, "survivor").id;
  std::vector<std::future<Response>> reports;
  for (int i = 0; i < 4; ++i) {
    // The async policy forces real threads, where the default could defer each call until get()
    // and nothing would overlap. Capturing by reference is sound because the futures are declared
    // after `game` and wait for their threads when destroyed.
    reports.push_back(std::async(std::launch::async,
                                 [&] { return Report(anna, game, {{"survivor_stage", 6}}); }));
  }
  const Response first = Report(anna, game, {{"survivor_stage", 6}});
  // Whichever of the five reports is handled first, the others must get the very same answer,
  // while gold and the number of games rise once.
  for (auto& report : reports) EXPECT_EQ(report.get().body, first.body);
  EXPECT_EQ(Gold(anna), Parsed<ListUserRewards>(first).rewards.at(0).gold);
  EXPECT_EQ(Refresh(anna).num_survivor_games, 1);
  // The game is over by now, so it drops nothing more.
  ExpectRefused(anna, "create_guardian_loots",
                {{"game_id", game}, {"survivor_stage", 5}, {"guardian", "Luci"}});
}

TEST_F(Games, EachRefusalHasItsSentence) {
  // Characters made by NewCharacter count as old ones: they may enter tharn at tier 1 without any
  // seeding but not survivor, while the first character of an account is the other way round.
  const Hero old = NewCharacter(anna, "Elder");
  const Hero finished = NewCharacter(anna, "Finisher");
  const Hero dead = NewCharacter(anna, "Ghost");
  // With 65 tiers cleared, tier 66 is the very next one, so the refusal comes from the act and not
  // from a skipped tier.
  seed::Tharns(db, finished.id, 65);
  db.Run("UPDATE characters SET hardcore = 1, hardcore_death = 1 WHERE id = ?", dead.id);
  const char* locked = "You cannot play this mode without unlocking it.";
  const std::tuple<Hero, const char*, Fields, const char*> cases[] = {
      {anna, "tharn", {{"tier", 1}}, "You cannot play this mode with a new character."},
      {old, "survivor", {}, "You cannot play this new mode with an old character."},
      {finished, "tharn", {{"tier", 66}}, "You need to unlock this act first."},
      {dead, "tharn", {{"tier", 1}}, "Can't create game with a dead or deleted character."},
      {old, "tharn", {{"tier", 2}}, locked},
      {anna, "survivor", {{"survivor_tier", 1}}, locked},
      {anna, "arena", {}, locked},
      {anna, "draft", {}, locked}};
  for (const auto& [hero, mode, fields, sentence] : cases)
    EXPECT_EQ(Create(hero, mode, fields).body, sentence) << hero.name << " " << mode;
  for (const char* practice : {"test", "training"}) EXPECT_EQ(Play(anna, practice, {}, {}).gold, 0);
}

TEST_F(Games, BadReportsChangeNothing) {
  const int game = Start(anna, "survivor").id;
  ExpectRefused(boris, "end_game", {{"gameid", game}, {"player_ids", Ids(anna, boris)}});
  ExpectRefused(boris, "abandon_game", {{"gameid", game}});
  // Each bad field is added after a valid gameid and player_ids, so two of the cases send a name
  // twice with different values. Stage 19 lies just past 18, the stage that completes a run, and
  // "[{" is JSON cut short.
  for (const Field& bad : Fields{{"survivor_stage", 19},
                                 {"game_length", -1},
                                 {"gameid", game + 1},
                                 {"player_ids", boris.id},
                                 Of(anna, "loots", "[{")}) {
    ExpectRefused(anna, "end_game", {{"gameid", game}, {"player_ids", anna.id}, bad});
  }
}

TEST_F(Games, NamingAStrangerCostsThemNothing) {
  seed::Tharns(db, anna.id, 40);
  seed::Tharns(db, boris.id, 40);
  // Hardcore makes a wrongly counted defeat visible, as it would kill the character.
  db.Run("UPDATE characters SET hardcore = 1 WHERE id = ?", boris.id);
  EnterRoom(boris, kRoom + 1);
  // This game is left open on purpose: creating it with Boris named must not use up his fight of
  // the day.
  Start(anna, "worldboss", {{"players", Ids(anna, boris)}});
  const int game = Start(anna, "tharn", {{"tier", 41}, {"players", Ids(anna, boris)}}).id;
  // Boris sits in another room, so the report pays its sender alone although it names both.
  EXPECT_EQ(End(anna, game, {{"success", 0}, {"player_ids", Ids(anna, boris)}}).size(), 1);
  EXPECT_FALSE(Refresh(boris).hardcore_death);
  EXPECT_TRUE(Refresh(boris).can_play_worldboss);
}

// Knowing a name is enough to read a room's number, and telling the server that room is enough to
// be in it as far as the server's own records go: only the room service can tell.
TEST_F(Games, AStrangerWhoReadsAnothersRoomCannotPlayTheirGames) {
  const Hero mallory = NewAccount("Mallory");
  seed::Tharns(db, mallory.id, 40);
  seed::Tharns(db, boris.id, 40);
  db.Run("UPDATE characters SET hardcore = 1 WHERE id = ?", boris.id);
  EnterRoom(boris, kRoom + 1);
  // Having Boris as a friend is what lets Mallory read the number of his room.
  Post(mallory, "friends_add", {{"name", "Boris"}});
  const int room = Parsed<FriendList>(Post(mallory, "friends_get")).list.at(0).current_roomid;
  ASSERT_EQ(room, kRoom + 1);

  // Starts two games that name Boris as the player, then reports the second as lost by both.
  // std::stoi throws unless the answer begins with a number, so the tharn game must be created
  // each time; what is withheld is its effect on Boris.
  const auto attack = [&] {
    Post(mallory, "create_game",
         {{"mode", "worldboss"}, {"room_number", room}, {"players", boris.id}});
    const std::string answer =
        Post(mallory, "create_game",
             {{"mode", "tharn"}, {"tier", 41}, {"room_number", room}, {"players", boris.id}})
            .body;
    Post(mallory, "end_game",
         {{"gameid", std::stoi(answer)}, {"success", 0}, {"player_ids", Ids(mallory, boris)}});
  };
  attack();  // from no room at all
  EXPECT_TRUE(Post(mallory, "set_current_roomid", {{"roomid", room}, {"region", "eu"}}).Ok());
  attack();  // claiming the room without joining it
  // Seats Mallory with the room service directly, in a room of the same number but under "us", so
  // that region and number both have to match.
  seated.emplace_back(ToText(mallory.id), "us", ToText(room));
  EXPECT_TRUE(Post(mallory, "set_current_roomid", {{"roomid", room}, {"region", "us"}}).Ok());
  attack();  // in a room of that name, but of another region
  EnterRoom(mallory, room);
  attack();  // in the very room, which anybody may walk into, but after its master

  EXPECT_FALSE(Refresh(boris).hardcore_death);
  EXPECT_TRUE(Refresh(boris).can_play_worldboss);
  EXPECT_EQ(Refresh(boris).tharn, 40);
  EXPECT_TRUE(Create(boris, "worldboss").Ok());
}

// Whoever was seated counts in a report from the room, also when the line to them was cut or the
// master has changed; a report from outside the room is its sender's alone.
TEST_F(Games, AReportCountsForOthersOnlyFromTheGamesRoom) {
  const Hero carla = NewAccount("Carla");
  for (const Hero& hero : {anna, boris, carla}) {
    seed::Tharns(db, hero.id, 4);
    EnterRoom(hero, kRoom);
  }
  db.Run("UPDATE characters SET hardcore = 1 WHERE id = ?", anna.id);
  const std::string all = Ids(anna, boris) + "," + ToText(carla.id);
  const int game = Start(anna, "tharn", {{"tier", 5}, {"players", all}}).id;
  // Boris leaves before he reports, so his defeat is his own: one reward comes back and Anna, who
  // is hardcore, lives.
  EnterRoom(boris, kRoom + 1);
  EXPECT_EQ(End(boris, game, {{"success", 0}, {"player_ids", Ids(boris, anna)}}).size(), 1);
  EXPECT_FALSE(Refresh(anna).hardcore_death);

  EnterRoom(anna, kRoom + 2);  // the line to the host is cut, and Carla becomes the master
  // Anna is in another room by now but was seated at the start, so Carla's report takes both of
  // them from 4 to 5. Boris stays at 4, having already reported his defeat.
  const auto won = End(carla, game, {{"player_ids", Ids(carla, anna)}});
  ASSERT_EQ(won.size(), 2);
  EXPECT_EQ(Refresh(anna).tharn, 5);
  EXPECT_EQ(Refresh(carla).tharn, 5);
  EXPECT_EQ(Refresh(boris).tharn, 4);
}

// A run stays open to those who come in late; one who walks in may report their own part, and only
// the master speaks for the others.
TEST_F(Games, OneWhoWalksIntoARunCannotReportItForItsHost) {
  const Hero mallory = NewAccount("Mallory");
  EnterRoom(boris, kRoom);
  // Runs that someone enters after the start are created with stop_ladder_queue at 0 in these
  // tests.
  const int game = Start(boris, "survivor", {{"stop_ladder_queue", 0}}).id;
  EnterRoom(mallory, kRoom);
  const auto spoilt = End(mallory, game, {{"player_ids", Ids(mallory, boris)}});
  ASSERT_EQ(spoilt.size(), 1);
  // Both are listed as players, though Mallory alone is rewarded.
  EXPECT_EQ(spoilt.at(0).players.size(), 2);

  // The earlier report must not have closed the run for Boris: his own is still accepted, and his
  // experience is exactly what it pays.
  const UserRewards own = End(boris, game, {{"survivor_stage", 6}, {"game_length", 600}}).at(0);
  EXPECT_EQ(Refresh(boris).xp, own.xp);
  EXPECT_GT(own.xp, Refresh(mallory).xp);
}

// Only the master's client asks what a guardian leaves. One who walks into the room and asks first,
// however often, leaves the host what it asks for.
TEST_F(Games, OneWhoWalksIntoAGameCannotTakeTheHostsGuardians) {
  const Hero mallory = NewAccount("Mallory");
  for (const Hero& hero : {boris, mallory}) seed::Level(db, hero.id, 30);
  struct Case {
    const char* mode;
    int stage;
    const char* guardian;
    // How far the clock is moved after the start, before anyone asks for the guardian's loots.
    Seconds since;
    int asks;
  };
  for (const auto& [mode, stage, guardian, since, asks] :
       {Case{"survivor", 5, "Minos", 5 * 30, 10}, Case{"world", 0, "Luci", 10, 20},
        Case{"world", 0, "Luci", kHour, 1100}}) {  // the last beyond what a game may drop
    // Emptying the room lets Boris enter first in each round and so be its master; otherwise
    // Mallory would still be seated from the round before.
    seated.clear();
    EnterRoom(boris, kRoom);
    const int game = Start(boris, mode, {{"stop_ladder_queue", 0}}).id;
    EnterRoom(mallory, kRoom);
    now += since;
    const Fields fall = {{"game_id", game}, {"survivor_stage", stage}, {"guardian", guardian}};
    size_t taken = 0;
    for (int i = 0; i < asks; ++i) {
      const Response answer = Post(mallory, "create_guardian_loots", fall);
      // Mallory's requests are answered normally but with an empty list, so success alone does not
      // mean that something dropped.
      ASSERT_TRUE(answer.Ok()) << mode << " " << since << ": " << answer.body;
      taken += Parsed<Loots>(answer).list.size();
    }
    EXPECT_EQ(taken, 0) << mode << " " << since;
    const Response hosts = Post(boris, "create_guardian_loots", fall);
    ASSERT_TRUE(hosts.Ok()) << mode << " " << since << ": " << hosts.body;
    // The host still gets exactly one loot, which shows that none of the requests before, even
    // 1100 of them, used up the guardian or the game's allowance.
    EXPECT_EQ(Parsed<Loots>(hosts).list.size(), 1) << mode << " " << since;
  }
}

TEST_F(Games, ALateJoinerFinishesTheRunThatItsHostLeft) {
  EnterRoom(anna, kRoom);
  Post(anna, "friends_add", {{"name", "Boris"}});
  const int game = Start(anna, "survivor", {{"stop_ladder_queue", 0}}).id;
  EXPECT_EQ(Post(boris, "spectate_game", {{"friend_id", anna.id}}).body, ToText(kRoom));
  EnterRoom(boris, kRoom);

  EXPECT_TRUE(Post(anna, "abandon_game", {{"gameid", game}}).Ok());
  // Leaving does not forfeit the run: a report with solo_end still pays Anna for the stages she
  // reached.
  EXPECT_GT(End(anna, game, {{"solo_end", 1}, {"survivor_stage", 3}}).at(0).xp, 0);
  EXPECT_EQ(Refresh(anna).spectatable_game, "0");
  // Stage 18 completes the run for Boris, who joined late, but not for Anna, who left at stage 3.
  const UserRewards rewards = End(boris, game, {{"survivor_stage", 18}}).at(0);
  EXPECT_TRUE(rewards.unlockedHeat);
  EXPECT_EQ(Refresh(boris).heat_completed, 1);
  EXPECT_EQ(Refresh(anna).heat_completed, 0);
}

TEST_F(Games, SurvivorRunsRankByStagesAndThenByTime) {
  const auto run = [&](const Hero& hero, int stage, int seconds) {
    return Play(hero, "survivor", {}, {{"survivor_stage", stage}, {"game_length", seconds}});
  };
  run(boris, 10, 500);
  // Fewer stages rank lower however quick the run: 9 in 100 seconds is behind 10 in 500. With
  // stages equal, time decides, so 400 beats 500, and the later 450 leaves the best at 400.
  EXPECT_EQ(run(anna, 9, 100).survivorRanking, 2);
  EXPECT_EQ(run(anna, 10, 400).survivorRanking, 1);
  const UserRewards slower = run(anna, 10, 450);
  EXPECT_FALSE(slower.wasBestSurvivor);
  EXPECT_EQ(slower.bestSurvivorTime, 400);

  const auto runs =
      Parsed<SurvivorRuns>(Post(anna, "get_survivor_runs", {{"heat", 0}, {"limit", 2}}));
  ASSERT_EQ(runs.list.size(), 2);
  EXPECT_EQ(runs.list[1].total_time, 450);
  const UserData best =
      Parsed<FriendList>(Post("player_ranks", {{"ladder", "survivor"}})).list.at(0);
  // The ladder shows one stage less than was reported: 9 for a run that reached stage 10.
  EXPECT_EQ(std::tuple(best.id, best.survivor_stage, best.total_time), std::tuple(anna.id, 9, 400));
}

TEST_F(Games, TheWholeActCanBeClearedAndEveryPrizeChosen) {
  const Hero hero = NewCharacter(anna, "Elder");
  for (int tier = 1; tier <= 65; ++tier) {
    const UserRewards rewards = Play(hero, "tharn", {{"tier", tier}}, {});
    // The comparison turns the right side into 0 or 1, so a named reward means exactly one open
    // offer. That holds because each prize is chosen before the next tier is played.
    ASSERT_EQ(Offers(hero), !rewards.reward.empty()) << tier;
    EXPECT_EQ(rewards.tharnDetails.tharn_ranking_total_players, 1);
    if (rewards.reward.empty()) continue;
    const auto offer = Parsed<NewSkillChoice>(Post(hero, "new_skill_options"));
    EXPECT_EQ(offer.is_mastery, rewards.reward == "mastery");
    Post(hero, "skill_choose", {{"choice", 1}, {"level", offer.level}});
  }
  const UserData user = Refresh(hero);
  EXPECT_EQ(user.tharn, 65);
  // Clearing the act raises the tier but leaves the character at level 1.
  EXPECT_EQ(user.level, 1);
  EXPECT_TRUE(user.has_finished_act1);
  EXPECT_EQ(user.available_difficulty, 2);
  EXPECT_EQ(user.tharnRankingAct1, 1);
  EXPECT_EQ(Parsed<TharnResults>(Post(hero, "user_get_tharns", {{"id", hero.id}})).list.size(), 65);

  Post(hero, "increase_difficulty", {{"target_id", hero.id}});
  // The one character on the ladder has moved to the next difficulty, so the list becomes empty.
  EXPECT_TRUE(Parsed<FriendList>(Post("player_ranks", {{"ladder", "tharn"}})).list.empty());
}

TEST_F(Games, ATharnIsRatedAgainstEarlierAttemptsAndAHelperDoesNotAdvance) {
  seed::Tharns(db, anna.id, 0);
  seed::Tharns(db, boris.id, 0);
  const TharnDetails first = Play(anna, "tharn", {{"tier", 1}}, {}).tharnDetails;
  EXPECT_EQ(first.rating_reason, "first");
  const TharnDetails lost = Play(boris, "tharn", {{"tier", 1}}, {{"success", 0}}).tharnDetails;
  EXPECT_EQ(lost.rating, -1);
  // Failures are counted before the game at hand: this loss reports 0, and the win that follows
  // reports 1.
  EXPECT_EQ(lost.num_fails, 0);

  EnterRoom(boris, kRoom);
  EnterRoom(anna, kRoom);
  const int game = Start(boris, "tharn", {{"tier", 1}, {"players", Ids(boris, anna)}}).id;
  const auto rewards = End(boris, game, {{"game_length", 50}, {"player_ids", Ids(boris, anna)}});
  const TharnDetails won = rewards.at(0).tharnDetails;
  EXPECT_EQ(won.rating_reason, "quickest");
  EXPECT_EQ(std::tuple(won.num_fails, won.total_tries, won.average_time), std::tuple(1, 2, 60));
  EXPECT_LT(won.rating, first.rating);
  EXPECT_EQ(won.tharn_ranking, 2);
  EXPECT_GT(rewards.at(1).gold, 0);
  // Anna had cleared tier 1 before, so helping earns her gold but leaves her tier at 1.
  EXPECT_EQ(Refresh(anna).tharn, 1);
}

TEST_F(Games, ThreeDefeatsEarnOneSkipForBothPartners) {
  for (const Hero& hero : {anna, boris}) {
    seed::Tharns(db, hero.id, 4);
    EnterRoom(hero, kRoom);
    inRoomService.insert(ToText(hero.id));  // online through the games, which send no requests
  }
  for (int fails = 0; fails < 3; ++fails) {
    // Runs before each defeat, so the skip is refused after 0, 1 and 2 failures. The third makes
    // it available, and using it once spends it.
    ExpectRefused(anna, "tharn_skip", {});
    Play(anna, "tharn", {{"tier", 5}, {"players", Ids(anna, boris)}},
         {{"success", 0}, {"player_ids", Ids(anna, boris)}});
  }
  EXPECT_EQ(Parsed<UserRewards>(Post(anna, "tharn_skip")).reward, "skill");
  ExpectRefused(anna, "tharn_skip", {});
  // Anna alone asked for the skip, yet both partners move from 4 to 5 and each has one prize to
  // choose.
  for (const Hero& hero : {anna, boris}) {
    EXPECT_EQ(Refresh(hero).tharn, 5);
    EXPECT_EQ(Offers(hero), 1);
  }
}

// Every login sends the character's results, and it may fail a level as often as it likes.
TEST_F(Games, OnlyTheLatestFailuresAreSentButEachOneCountsUntilTheDifficultyRises) {
  seed::Tharns(db, anna.id, 4);
  // Written straight to the table, as playing 150 games would be slow; a default TharnResult
  // counts as a failure.
  for (int earlier = 0; earlier < 150; ++earlier)
    db.Insert("tharn_results", TharnResult{}, {{"user_id", anna.id}, {"tier", 5}});
  const auto failsBefore = [&](int success) {
    return Play(anna, "tharn", {{"tier", 5}}, {{"success", success}}).tharnDetails.num_fails;
  };
  EXPECT_EQ(failsBefore(0), 150);
  // The 4 cleared tiers are sent in full, and of the 151 failures the latest 100.
  EXPECT_EQ(Refresh(anna).tharnResults.size(), 4 + 100);
  EXPECT_EQ(failsBefore(0), 151);
  EXPECT_EQ(failsBefore(1), 152);
  const auto results = Parsed<TharnResults>(Post(anna, "user_get_tharns", {{"id", anna.id}})).list;
  // The win adds a fifth success, while the 152 failures are still cut to 100.
  EXPECT_EQ(results.size(), 5 + 100);
  EXPECT_EQ(std::ranges::count(results, 1, &TharnResult::result), 5);

  db.Run("UPDATE characters SET tharn = 65 WHERE id = ?", anna.id);
  Post(anna, "increase_difficulty", {{"target_id", anna.id}});
  // The same tiers are seeded again at the new difficulty, so tier 5 can be played there and shows
  // a count that starts from 0.
  seed::Tharns(db, anna.id, 4);
  EXPECT_EQ(failsBefore(0), 0);
}

TEST_F(Games, HardcoreDiesByLosingOrLeavingButNotByLeavingTheResults) {
  seed::Tharns(db, anna.id, 0);
  seed::Tharns(db, boris.id, 0);
  db.Run("UPDATE characters SET hardcore = 1");
  const int won = Start(anna, "tharn", {{"tier", 1}}).id;
  End(anna, won);
  // The game has already ended with a win, so leaving it is only leaving the results and kills
  // nobody. Tier 2 below is left while still running, which does.
  Post(anna, "abandon_game", {{"gameid", won}});
  EXPECT_FALSE(Refresh(anna).hardcore_death);
  Post(anna, "abandon_game", {{"gameid", Start(anna, "tharn", {{"tier", 2}}).id}});
  EXPECT_TRUE(Refresh(anna).hardcore_death);
  Play(boris, "tharn", {{"tier", 1}}, {{"success", 0}});
  EXPECT_TRUE(Refresh(boris).hardcore_death);
}

TEST_F(Games, TheWorldBossIsFoughtOnceADayAndRewardsAtTheNextDaysLogin) {
  const auto login = [&] {
    return Parsed<UserData>(Post("login", {{"username", "Anna"}, {"password", anna.digest}}));
  };
  // Boris deals 900 against Anna's 500, which puts her second of two.
  for (const auto& [hero, damage] : {std::pair(anna, 500), std::pair(boris, 900)}) {
    seed::Veteran(db, hero.id);
    Play(hero, "worldboss", {}, {Of(hero, "damage_pve", damage)});
  }
  EXPECT_EQ(Create(anna, "worldboss").body, "You can only play this mode once per day.");
  EXPECT_EQ(Refresh(anna).worldbossRanking, 2);
  EXPECT_FALSE(login().showWBReward);

  now += kDay;
  EXPECT_TRUE(Refresh(anna).can_play_worldboss);
  // A fight on the new day must not disturb the ranking of the day before, for which Anna is still
  // rewarded as second of two.
  Play(boris, "worldboss", {}, {Of(boris, "damage_pve", 1)});
  // Choosing the character again tells nothing, as only a login shows the reward.
  EXPECT_FALSE(Parsed<UserData>(Post("switch_chara", {{"id", anna.id}, {"password", anna.digest}}))
                   .showWBReward);
  const UserData user = login();
  EXPECT_TRUE(user.showWBReward);
  EXPECT_EQ(std::pair(user.wbReward.wbRank, user.wbReward.wbTotalPlayers), std::pair(2, 2));
  EXPECT_EQ(user.inventoryItems.at(0).id, user.wbReward.id);
  // The reward is shown once, so another login on the same day is silent.
  EXPECT_FALSE(login().showWBReward);
}

TEST_F(Games, SurvivalResumesNearItsCheckpointAndHelpDoesNotCount) {
  seed::Veteran(db, anna.id);
  EXPECT_EQ(
      Play(anna, "survival", {}, {{"game_length", 200}, {"survival_checkpoint", 2}}).survivalBest,
      1);
  EXPECT_FALSE(Refresh(anna).can_play_survival);
  now += kDay;
  EnterRoom(anna, kRoom);
  EnterRoom(boris, kRoom);
  const UserRewards helped = Play(anna, "survival", {{"players", Ids(anna, boris)}},
                                  {{"game_length", 300}, {"player_ids", Ids(anna, boris)}});
  EXPECT_EQ(helped.multiplayer, 1);
  // The reported 300 comes out as 370, the other 70 being the head start from the checkpoint of
  // the first run.
  EXPECT_EQ(helped.survival_time, 370);
  // 370 would beat 200, but a run with a partner does not count as a best time, nor does it cost
  // Boris his own turn.
  EXPECT_EQ(Refresh(anna).survival_best_time, 200);
  EXPECT_TRUE(Refresh(boris).can_play_survival);
}

TEST_F(Games, TheArenaIsWonByWhoeverIsLeftStanding) {
  seed::Veteran(db, anna.id);
  db.Run("UPDATE characters SET pvp_elo = 100");
  EnterRoom(anna, kRoom);
  EnterRoom(boris, kRoom);
  const auto bots = Split(Post(anna, "arena_get_bots").body, ',');
  ASSERT_EQ(bots.size(), 3);
  // A bot has no account to post from, so its id is all that is needed here.
  const Hero bot{std::stoi(bots[0]), "", ""};
  EXPECT_EQ(
      Parsed<UserData>(Post(anna, "inspect_player", {{"target_id", bot.id}})).equippedItems.size(),
      7);

  const std::string all = Ids(anna, boris) + "," + bots[0];
  // Anna sends the report as a loser, and she and the bot are marked as shades. That leaves Boris
  // standing, so he gains rating while she loses it.
  const auto rewards = End(anna, Start(anna, "arena", {{"players", all}}).id,
                           {{"success", 0},
                            {"player_ids", all},
                            Of(anna, "isShade", "True"),
                            Of(bot, "isShade", "True")});
  // The bot is listed among the three players but gets no rewards of its own.
  ASSERT_EQ(rewards.size(), 2);
  EXPECT_EQ(rewards[0].players.size(), 3);
  EXPECT_LT(rewards[0].pvp_elo, 0);
  EXPECT_GT(rewards[1].pvp_elo, 0);
  EXPECT_EQ(Refresh(boris).pvpRanking, 1);
}

TEST_F(Games, AHuntPaysItsTreasureAndAStarOnlyTheFirstTime) {
  seed::Veteran(db, anna.id);
  const StartedGame game = Start(anna, "competitive");
  // The treasure is the last of the loots that the server gave out at the start.
  const std::vector treasure{game.loots.back()};
  EXPECT_EQ(treasure[0].type, "treasure");
  const UserRewards won =
      End(anna, game.id, {{"brawl_winner", anna.id}, Of(anna, "loots", ToJson(treasure))}).at(0);
  EXPECT_EQ(won.loots.size(), 2);
  EXPECT_GT(won.gainedStars, 0);
  EXPECT_EQ(Offers(anna), won.gainedStars + won.levelup);
  // Ten defeats bring the rating down to 0, so the last win climbs through ground already covered
  // and earns no star again.
  for (int i = 0; i < 10; ++i) Play(anna, "competitive", {}, {{"success", 0}});
  EXPECT_EQ(Refresh(anna).pve_elo, 0);
  EXPECT_EQ(Play(anna, "competitive", {}, {}).gainedStars, 0);
}

}  // namespace
}  // namespace tharn::server
