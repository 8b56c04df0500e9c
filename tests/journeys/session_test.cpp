// The requests of a logged-in player, above all when they fail or cross one another.
#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "game/battle_ui/ui_player_in_game.h"
#include "game/data/cst_looks.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/sheet/show_player.h"
#include "game/stage/game_modes.h"
#include "rooms/client/client.h"
#include "scenes/kit/kit.h"
#include "support/game/community.h"
#include "support/game/party.h"
#include "support/seeding.h"

namespace tharn {
namespace {

using testing::HasSubstr;
using testing::Not;

// Each test plays one logged-in client against a community that has its own storage. The test
// changes the storage or the replies on the player's web link, lets a session request run, then
// checks what the client holds and shows. Storage changed behind the client's back stays unknown
// to it until a refresh, and several tests rely on that gap.
struct Session : testing::Test {
  // The post goes to the server without the client's session, so the refresh is what brings the
  // new character in. The id is read from the end of the list, which holds only while the newest
  // character comes last.
  int AddCharacter(const std::string& name) {
    party.Post(player, "login_create_chara",
               {{"username", name}, {"skin", "Lila"}, {"mainUserId", player.User().main_id}});
    return player.Refresh().User().characters.back().id;
  }

  // Members are initialised in this order: the player comes from the party and the session from
  // the player.
  Party party;
  Gamer& player = party.NewPlayer("Isolde");
  LoginManager& session = player.Session();
};

TEST_F(Session, AnUnreadableRefreshChangesNothingAndIsReportedWithoutTheDigest) {
  const int gold = player.User().gold;
  // The stored gold is changed first, so a refresh that took effect in spite of the bad reply
  // would show.
  seed::Gold(party.Storage(), player.User().main_id, 4321);
  // Cutting the last character leaves a reply that arrives but cannot be read.
  player.web.tamper["login"] = [](Answer& answer) { answer.text.pop_back(); };
  player.Refresh().WaitFor("Unknown Error Code: 875.");
  EXPECT_EQ(player.User().gold, gold);
  const std::string report = player.web.SentTo("error_log").at(0).Field("description");
  EXPECT_THAT(report, HasSubstr("Isolde"));
  EXPECT_THAT(report, Not(HasSubstr(player.User().password)));

  player.web.tamper.clear();
  // The same refresh now brings 4321, so it was the spoiled reply that held the gold back.
  EXPECT_EQ(player.Refresh().User().gold, 4321);
}

TEST_F(Session, ADeadHardcoreCharacterCannotPlayInAnyLaterMenu) {
  const auto blocked = [&] { return Contains(session.pages->playButtonsDisabledReasons, "Dead"); };
  party.Storage().Run("UPDATE characters SET hardcore = 1");
  player.Refresh();
  // Being hardcore is no reason by itself; only the recorded death blocks play.
  EXPECT_FALSE(blocked());
  party.Storage().Run("UPDATE characters SET hardcore_death = 1");
  player.Refresh();
  EXPECT_TRUE(blocked());
  player.world.LoadScene("menu");
  player.WaitForMenu();
  EXPECT_TRUE(blocked());
}

TEST_F(Session, AFailedSwitchKeepsTheSessionAndAGoodOneIsSeenByThePartner) {
  const int second = AddCharacter("Maeve");
  Gamer& partner = party.NewPlayer("Brannoch");
  party.Join(player, partner);
  partner.WaitFor("Isolde");

  player.web.Reply("switch_chara", "garbage");
  player.Await(session.SwitchChara(second)).WaitFor("Error switching Chara 722");
  EXPECT_TRUE(session.loginSuccess);
  EXPECT_EQ(player.User().username, "Isolde");

  // Without this the second switch would get the garbage again.
  player.web.canned.clear();
  player.Await(session.SwitchChara(second));
  partner.WaitFor("Maeve");
  EXPECT_FALSE(partner.Sees("Isolde"));
}

TEST_F(Session, ARefreshRedrawsTheSheetOnItsItemsTabOrTheCharactersPageInstead) {
  ShowPlayer& sheet = *session.pages->showPlayer;
  // The sheet starts on another tab, and the refresh is asked for "skills" too, yet it must end on
  // the items.
  sheet.OutputFields("skills");
  player.Await(session.UpdatePlayerCo("skills"));
  EXPECT_EQ(sheet.currentTab, "items");

  OpenPage(player, "Characters");
  party.Post(player, "login_create_chara",
             {{"username", "Maeve"}, {"skin", "Lila"}, {"mainUserId", player.User().main_id}});
  EXPECT_FALSE(player.Sees("Maeve"));
  player.Await(session.UpdatePlayerCo("items"));
  EXPECT_TRUE(player.Sees("Maeve"));
}

TEST_F(Session, ASlowRefreshDoesNotUndoASwitch) {
  const int second = AddCharacter("Maeve");
  // The delay covers only the refresh, so its answer, which still names Isolde, comes after the
  // switch. The wait of 2 outlasts it.
  player.web.delay = 1;
  session.UpdatePlayer("items");
  player.web.delay = 0;
  player.Await(session.SwitchChara(second)).Wait(2);
  EXPECT_EQ(player.User().username, "Maeve");
}

TEST_F(Session, DeletingThePlayedCharacterReturnsToTheMainOne) {
  const int second = AddCharacter("Maeve");
  player.Await(session.SwitchChara(second)).Await(session.DeleteCharaConfirmedCor(second));
  player.WaitUntil([&] { return player.User().username == "Isolde"; });
  EXPECT_EQ(player.User().characters.size(), 1u);
  // The name the room shows to others has to follow the switch back.
  EXPECT_EQ(player.Rooms().LocalPlayer().nickname, "Isolde");
}

TEST_F(Session, ADraftsSavedHealthIsKeptUntilTheServerHasIt) {
  auto& preferences = Use<Preferences>();
  const auto healthSent = [&] {
    player.Await(session.LoadDraft(-1, false));
    // Failed requests are recorded as well, so the last one is that of this call.
    return player.web.SentTo("draft_load").back().Field("backup_health");
  };
  // This is health 55 of draft 7: it is sent only while draft 7 is the current one.
  preferences.SetString("draftHealth", "55:7");
  player.web.Fail("draft_load");
  EXPECT_EQ(healthSent(), "");  // of another draft

  GameModes::Instance()->draft_id = 7;
  EXPECT_EQ(healthSent(), "55");
  EXPECT_TRUE(preferences.Has("draftHealth"));
  // Once the request succeeds, the health is sent one last time and then forgotten, and the draft
  // id returns to 0.
  player.web.Reply("draft_load", "");
  EXPECT_EQ(healthSent(), "55");
  EXPECT_FALSE(preferences.Has("draftHealth"));
  EXPECT_EQ(GameModes::Instance()->draft_id, 0);
}

TEST_F(Session, AvailablePlayersAreAskedForEveryFifteenSecondsAtMost) {
  Label& label = kit::Text(session.pages->Self());
  player.web.Reply("available_players", "3");
  player.Await(session.CheckAvailablePlayers(label));
  // The 8 is ready at once, but the label must keep the 3 until fifteen seconds have passed.
  player.web.Reply("available_players", "8");
  player.Await(session.CheckAvailablePlayers(label));
  EXPECT_THAT(label.text, testing::EndsWith(" 3"));
  player.Wait(15.1f);
  player.Await(session.CheckAvailablePlayers(label));
  EXPECT_THAT(label.text, testing::EndsWith(" 8"));
}

TEST_F(Session, ARankingShowsItsFirstRowsAndGaps) {
  Object& board = kit::Panel(kit::Canvas(session.pages->Self(), "Board", kit::Layer::Window),
                             {.size = kit::Size::Dialog});
  kit::Title(board);
  Object& list = kit::Column(board);
  player.web.Reply("player_ranks", R"({"list":[
      {"id":5,"username":"Ace","skin":"Lila","thisRank":1,"tharn":12,"total_tharn_rating":965},
      {"id":-1},
      {"id":6,"username":"Novice","skin":"Lila","thisRank":40},
      {"id":7,"username":"Surplus","skin":"Lila","thisRank":41}]})");
  // Three of the four entries get a row, the gap included, so Surplus is left out. Ace's 965 over
  // 12 levels gives 80%, and Novice, who has neither number, gets zeros.
  player.Await(session.OutputRanks(list, "tharn", 40, 3, 0));
  player.WaitFor("Best players").WaitFor("T12 / 80%").WaitFor("...").WaitFor("T0 / 0%");
  EXPECT_FALSE(player.Sees("Surplus"));
  // An average of 80 takes the medal colour of 60 raised by 10, and none takes that of 10.
  std::vector<std::string> scores;
  for (const Ref<UiPlayerInGame>& row : list.FindAllInChildren<UiPlayerInGame>()) {
    scores.push_back(row->state->text);
  }
  EXPECT_THAT(scores,
              testing::ElementsAre(Fill("T12 / <color={0}>80%</color>", Cst::MASTERY_COLOR[2]), "",
                                   "T0 / <color=grey>0%</color>"));

  player.Await(session.OutputRanks(list, "worldboss", 40, 3, 0)).Wait(0.1f);
  // The second ranking replaces the rows of the first, or there would be six. The podium still
  // keeps all four entries.
  EXPECT_EQ(list.Children().size(), 3u);
  EXPECT_EQ(session.worldbossCurrentPodium.size(), 4u);
}

}  // namespace
}  // namespace tharn
