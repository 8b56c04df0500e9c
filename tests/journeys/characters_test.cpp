// Making, choosing and deleting characters.
#include <gmock/gmock.h>

#include <mutex>

#include "base/log.h"
#include "engine/text/label.h"
#include "game/data/cst_looks.h"
#include "game/menu/chara_selector.h"
#include "game/menu/new_chara.h"
#include "game/menu/page_characters.h"
#include "game/settings.h"
#include "game/sheet/show_player.h"
#include "support/game/community.h"

namespace tharn {
namespace {

// Drives one player's client through the character page: making, switching, deleting and raising
// the difficulty of characters. Every test gets its own party with a single player, Isolde, and
// opens the page through taps. Some tests then change the client's copy of the account and rebuild
// the tiles, while others change the server's storage, which the client learns of by a refresh.
// Results are read from the screen, the account data or the requests that were sent.
struct Characters : testing::Test {
  Driver& ChooseSkin(const std::string& skin) {
    return OpenPage(player, "Characters").Tap("New").WaitToTap(skin).Tap(skin);
  }
  // Waits for both the new name in the account data and a ShowPlayer, since either one alone could
  // hold while the switch is still under way.
  void WaitToPlayAs(const std::string& name) {
    player.WaitUntil([&] { return player.User().username == name && player.Find<ShowPlayer>(); });
  }

  Party party;
  // Must stay below party, which has to be constructed before it can supply the player.
  Gamer& player = party.NewPlayer("Isolde");
};

TEST_F(Characters, AreMadeSwitchedAndDeleted) {
  // The server's threads log too.
  std::mutex mutex;
  std::vector<std::string> log;
  // Declared after the mutex and the log it captures by reference, so it is destroyed before them.
  const Log::Listener listener{[&](Log::Level, std::string_view line) {
    const std::scoped_lock lock(mutex);
    log.emplace_back(line);
  }};
  OpenPage(player, "Characters").Tap("New");
  EXPECT_EQ(FindAllInScene<CharaSelector>().size(), 6u);
  EXPECT_FALSE(player.Sees("Talos"));
  // The label and the stored skin differ: the tile tapped as Orvagor gives a character whose skin
  // is Uruk.
  player.WaitToTap("Orvagor").Tap("Orvagor");
  // A refused name leaves the form open, so the next one is typed straight into it. Two letters
  // are too few, and Isolde is taken by the player's own character.
  player.Type("Name", "ab").Tap("Enter").WaitFor("Minimum 3 characters.");
  player.Type("Name", "Isolde").Tap("Enter").WaitFor("Name unavailable.");
  player.Type("Name", "Brannoch").Press(KeyCode::Return);
  WaitToPlayAs("Brannoch");
  EXPECT_EQ(player.User().skin, "Uruk");
  // Copied under the lock, because a server thread may still append while the matcher reads.
  const std::vector<std::string> heard = [&] {
    const std::scoped_lock lock(mutex);
    return log;
  }();
  // Order and additional lines are ignored, so whatever else the threads log does no harm.
  EXPECT_THAT(heard, testing::IsSupersetOf({"Choosing skin Uruk", "Checking username Isolde",
                                            "Username not available", "Username available",
                                            "Creating user Brannoch  Uruk"}));

  OpenPage(player, "Characters").Tap(Target("Isolde").In("Hero"));
  WaitToPlayAs("Isolde");
  EXPECT_TRUE(OpenPage(player, "Characters").Sees("Tharn 1\n\nDifficulty 1"));
  player.Tap("Delete").WaitToTap("Confirm").Tap("Confirm");
  player.WaitUntil([&] { return player.User().characters.size() == 1; });
}

// Progress and difficulty stand a blank line apart; hardcore comes on a line of its own.
TEST_F(Characters, ATileTellsProgressByItsCharactersOwnSystem) {
  // With 64 done the tile names the next one, 65; actTwo, with 65 done, has moved on to Act 2.
  const CharaData veteran{.id = 41,
                          .difficulty = 1,
                          .tharn = 64,
                          .username = "Veteran",
                          .skin = "Lila",
                          .is_old_system = true};
  const CharaData actTwo{.id = 42,
                         .difficulty = 3,
                         .tharn = 65,
                         .username = "ActTwo",
                         .skin = "Uruk",
                         .is_old_system = true};
  // Not marked as old system, so its tile shows the level instead. No difficulty is set here, and
  // the tile reads Difficulty 1.
  const CharaData hardy{.id = 43,
                        .hardcore = 1,
                        .level = 12,
                        .heat_completed = 0,
                        .username = "Hardy",
                        .skin = "Diana"};
  const struct {
    CharaData character;
    std::string details;
  } cases[] = {
      {veteran, "Tharn <b>65</b>\n\n<color=#5AFB50>Difficulty 1</color>"},
      {actTwo, "<b><color=green>Act 2</color></b>\n\n<color=purple>Difficulty 3</color>"},
      {hardy,
       "<b><color=purple>Level 12</color></b>\n\n<color=#5AFB50>Difficulty 1</color>"
       "\n<color=red>Hardcore</color>"},
  };
  OpenPage(player, "Characters");
  for (const auto& [character, details] : cases) player.User().characters.push_back(character);
  // The characters exist only in the client's account data, so the tiles have to be rebuilt to
  // include them.
  player.Find<Page_Characters>()->ResetOutput();
  player.Wait(0.1f);
  for (const auto& [character, details] : cases) {
    const auto tiles = FindAllInScene<CharaPrefab>();
    const auto tile =
        std::ranges::find(tiles, character.id, [](auto& t) { return t->character.id; });
    ASSERT_NE(tile, tiles.end()) << character.username;
    EXPECT_EQ((*tile)->charaDetails->text, details) << character.username;
  }
}

// Once the first act is done, the new character's tile names the highest difficulty open, and
// never one below 2.
TEST_F(Characters, TheNewTileNamesTheHighestDifficultyOpen) {
  OpenPage(player, "Characters");
  UserData& user = player.User();
  user.has_finished_act1 = user.has_unlocked_modes = true;
  // Pairs of the difficulty open and the one named: 0 and 1 are raised to 2, while 4 stays 4.
  for (const auto [available, named] : {std::pair{0, 2}, {1, 2}, {2, 2}, {4, 4}}) {
    user.available_difficulty = available;
    player.Find<Page_Characters>()->ResetOutput();
    player.Wait(0.1f);
    const auto tiles = FindAllInScene<CharaPrefab>();
    // The tile for a new character is the one whose character id is -1.
    const auto tile = std::ranges::find(tiles, -1, [](auto& t) { return t->character.id; });
    ASSERT_NE(tile, tiles.end());
    // The colour is looked up one place above the difficulty named, so difficulty 4 takes entry 5.
    EXPECT_THAT((*tile)->newDetailsText->text,
                testing::EndsWith(fmt::format("<color={}>Difficulty {} available</color>\n"
                                              "<color=red>Hardcore available</color>",
                                              Cst::MASTERY_COLOR[named + 1], named)))
        << available;
  }
}

TEST_F(Characters, CreationSaysWhyItFailed) {
  player.web.Fail("login_create_chara");
  ChooseSkin("Lila").Type("Name", "Brannoch").Tap("Enter").WaitFor("User not created. Error 810");
  EXPECT_FALSE(player.Find<NewChara>());

  player.User().skin_tokens = 0;
  player.Wait(5.5f).Tap("New").WaitToTap("Lila").Tap("Lila").Tap("Enter");
  player.WaitFor("A new character costs a token.");
  // The one request is the failed attempt above; the refusal for want of a token sent none.
  EXPECT_EQ(player.web.SentTo("login_create_chara").size(), 1u);
}

TEST_F(Characters, OldVersionsOfferDifficultyAndHardcore) {
  Use<GameSettings>().version = "1.9.0";
  ChooseSkin("Lila").WaitFor("Finish Act 1 to unlock");
  EXPECT_TRUE(player.Sees("30% stronger enemies in Act 1"));
  EXPECT_TRUE(player.Sees("+10% Power"));
  EXPECT_FALSE(player.CanTap("Difficulty 2"));
  player.Tap("Difficulty 1");
  EXPECT_TRUE(player.Sees("+10% Health"));
  EXPECT_FALSE(player.CanTap("Hardcore"));

  // Written to storage behind the client's back, so the form is closed and the account refreshed
  // before the new choices can be tapped.
  party.Storage().Run("UPDATE accounts SET available_difficulty = 3, has_finished_act1 = 1");
  seed::Veteran(party.Storage(), player.User().id);
  player.Tap("Close");
  player.Refresh().Tap("New").WaitToTap("Lila").Tap("Lila").WaitFor("60% stronger enemies");
  player.Tap("Difficulty 3").Tap("Hardcore").Type("Name", "Brannoch").Tap("Enter");
  WaitToPlayAs("Brannoch");
  EXPECT_EQ(player.User().difficulty, 3);
  EXPECT_TRUE(player.User().hardcore);
}

TEST_F(Characters, EightFillThePageAndTheDeadStayDead) {
  // Seven heroes, A to G, join Isolde to make the eight that leave no room for New.
  for (char letter = 'A'; letter <= 'G'; ++letter)
    AddCharacter(party, player, std::string("Hero") + letter);
  party.Storage().Run(
      "UPDATE characters SET hardcore = 1, hardcore_death = 1 WHERE username = 'HeroC'");
  OpenPage(player.Refresh(), "Characters").WaitFor("This character died");
  EXPECT_EQ(FindAllInScene<CharaPrefab>().size(), 8u);
  EXPECT_FALSE(player.CanTap("New"));
  // The short wait gives a wrongly sent switch request time to show up before its absence is
  // checked.
  player.Tap("HeroC").Wait(0.3f);
  EXPECT_THAT(player.web.SentTo("switch_chara"), testing::IsEmpty());
}

TEST_F(Characters, WhoHasFinishedTheFirstActMayRaiseTheDifficulty) {
  // 65 is the count at which the tile turns to Act 2, as awaited next.
  seed::Tharns(party.Storage(), AddCharacter(party, player, "Brannoch"), 65);
  OpenPage(player.Refresh(), "Characters").WaitFor("Act 2");
  player.Tap("IncreaseDifficulty").WaitToTap("Confirm").Tap("Confirm");
  player.WaitUntil([&] { return player.User().characters.at(1).difficulty == 2; });
}

}  // namespace
}  // namespace tharn
