// From the first start to the menu: creating an account, logging in and out, and what goes wrong.
#include <gmock/gmock.h>

#include <algorithm>

#include "base/log.h"
#include "engine/platform/app_life.h"
#include "engine/platform/device.h"
#include "engine/platform/games_services.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "game/battle_ui/wb_reward.h"
#include "game/localisation/texts.h"
#include "game/menu/main_menu.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/stored_login.h"
#include "game/settings.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/pet_upgrades_popup.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/stage/game_modes.h"
#include "rooms/client/client.h"
#include "support/game/party.h"

namespace tharn {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::Not;

// Chooses the hero and then "Pointer" as the way to move, which later turns up as the preference
// WayToMove and as way_to_move in the login request. It ends on the name step.
void GoToNameStep(Gamer& player) {
  player.Tap("Create hero").Wait(0.6f).Tap("Diana").Tap("Pointer");
}

// By keyboard alone: each step's field has the focus, and Return leads on.
void GoToEmailStep(Gamer& player, const std::string& name) {
  // The name has to be free and at least three characters long, or the password step never comes
  // and the wait fails.
  GoToNameStep(player);
  player.Wait(0.1f).Type(name).Press(KeyCode::Return).WaitFor("Choose your password");
  // Leaves the email field open, so that each caller decides how to go on: by Skip, or with an
  // address.
  player.Wait(0.1f).Type(Party::kPassword).Press(KeyCode::Return).WaitFor("Enter your email");
}

// Needs the login form to be open already. The password goes to whatever has the focus after Tab,
// and Control+A first selects what an earlier try left there, so that the new text replaces it. It
// doesn't wait for the answer; the caller has to.
void LogIn(Gamer& player, const std::string& name, const std::string& password) {
  player.Type("Login name", name).Press(KeyCode::Tab).Press(KeyCode::A, KeyCode::LeftControl);
  player.Type(password).Press(KeyCode::Return);
}

// Each step first gets an entry that it must refuse and then a good one, so a refusal must leave
// the step usable. The restart at the end types nothing: the client has to log in with what it
// stored.
TEST(Account, ANewPlayerReachesTheMenuAndIsKnownNextTime) {
  Party party;
  party.NewAccount("Taken");
  Gamer& player = party.NewClient();
  GoToNameStep(player);

  // The empty name is tried first, before anything has been typed.
  player.Tap("Next").WaitFor(Texts::Instance().notEmpty);
  player.Type("Name", "ab").Tap("Next").WaitFor("Minimum 3 characters.");
  player.Type("Name", "Taken").Tap("Next").WaitFor("Name unavailable.");
  player.Type("Name", "Isolde").Tap("Next").WaitFor("Choose your password");
  // Seven characters, one short of the minimum. The message has to be there while the password
  // itself is not readable on the screen.
  player.Type("Password", "1234567").Tap("Next");
  EXPECT_THAT(player.Texts(), testing::Contains("Minimum 8 characters."));
  EXPECT_FALSE(player.Sees("1234567"));
  player.Type("Password", "12345678").Tap("Next");
  player.Type("Email", "a@b.com").Tap("Next").WaitFor("Invalid email.");
  player.Tap("Skip");
  player.WaitForMenu().WaitFor("v2.1.1").WaitFor("[eu]");
  EXPECT_FALSE(player.CanTap("Logout"));
  EXPECT_EQ(player.User().email, "");
  EXPECT_EQ(Use<Preferences>().GetString("WayToMove"), "pointer");

  // Both are set to the same value, so the restart shows that they are treated differently: the
  // music stays muted, while Mute_UI is back at "false".
  Use<Preferences>().SetString("Mute_Music", "true");
  Use<Preferences>().SetString("Mute_UI", "true");
  EXPECT_EQ(party.Restart(player).WaitForMenu().User().username, "Isolde");
  EXPECT_EQ(Use<Preferences>().GetString("Mute_Music"), "true");
  EXPECT_EQ(Use<Preferences>().GetString("Mute_UI"), "false");
}

// Also when the server leaves the question of the version open.
TEST(Account, GivingAnEmailAddressLeadsStraightIntoASurvivorGame) {
  constexpr float kLongerThanTheVersionCheckIsAwaited = 15;
  Party party;
  // Both passes share one server, so each needs a name of its own; a second Isolde would be
  // refused as unavailable.
  for (const std::string name : {"Isolde", "Brannoch"}) {
    Gamer& player = party.NewClient();
    // Only the second pass loses the version check. The first shows the ordinary way into the
    // game, the second that a missing answer merely delays it.
    if (name == "Brannoch") player.web.Fail("check_version");
    GoToEmailStep(player, name);
    player.Type("Email", "ab@c.com").Press(KeyCode::Return);
    player.WaitUntil([&] { return player.Scene() == "game"; }, kLongerThanTheVersionCheckIsAwaited);
    EXPECT_EQ(GameModes::Instance()->mode, "survivor");
    party.Quit(player);
  }
}

TEST(Account, ANewPlayerGetsTheMenuWhenTheRoomsAreOutOfReach) {
  Party party;
  Gamer& player = party.NewClient();
  // An email address would otherwise lead straight into a game. Without a room ticket that can't
  // start, and the player must end up in a menu that can be used.
  player.web.Fail("room_ticket");
  GoToEmailStep(player, "Isolde");
  player.Type("Email", "ab@c.com").Tap("Next").WaitToTap("Options");
}

TEST(Account, AFailedCreationSaysWhyAndReturnsToTheWelcome) {
  // The first two answers are refusals that the client knows and puts in its own words. Any other
  // text gives error 820, and a request that failed altogether gives 810.
  const std::pair<Answer, const char*> cases[] = {
      {{.text = "Username already exists."}, "because username already exists."},
      {{.text = "IP already has an account."}, "Please don't create multiple accounts."},
      {{.text = "<html>Oops"}, "User not created. Error 820"},
      {{.error = "HTTP 500"}, "User not created. Error 810"},
  };
  Party party;
  for (const auto& [answer, message] : cases) {
    Gamer& player = party.NewClient();
    player.web.canned["login_create_user"] = answer;
    // The name has to be free on every pass, which holds because none of the canned answers leads
    // to an account.
    GoToEmailStep(player, "Isolde");
    player.Tap("Skip").WaitFor(message).Tap("Close").WaitToTap("Create hero");
    party.Quit(player);
  }
}

// The name runs from after the mark to the first full stop, blanks and all.
TEST(Account, TheServerMayNameTheNewAccountOtherwise) {
  Party party;
  Gamer& player = party.NewClient();
  // The mark is "Username:", so the name taken is " Isolde": the blank after the colon stays, and
  // ".2" is cut off along with the rest.
  player.web.Reply("login_create_user", "User created successfully. Username: Isolde.2. Enjoy.");
  GoToEmailStep(player, "Isolde");
  // Waits for the login request and not for the menu, since the name sent comes from the canned
  // reply and need not belong to an account.
  player.Tap("Skip").WaitUntil([&] { return !player.web.SentTo("login").empty(); });
  const WebLink::Sent login = player.web.SentTo("login").front();
  EXPECT_EQ(login.Field("username"), " Isolde");
  EXPECT_EQ(login.Field("password"), LoginManager::Encrypt(Party::kPassword));
}

// Of the pets, only those with news are told of; the world boss's reward waits until they have
// been.
TEST(Account, ALoginTellsThePetsNewsAndThenTheWorldBossReward) {
  Party party;
  party.NewAccount("Isolde");
  Gamer& player = party.NewClient();
  // Changes the server's own answer on its way to the client, so everything but the pets and the
  // reward stays as the server wrote it. The answer must hold a user record, or value() fails.
  player.web.tamper["login"] = [](Answer& answer) {
    UserData record = FromJson<UserData>(answer.text).value();
    for (const int levelup : {0, 1, 0}) {
      PetData& pet = record.pets.emplace_back();
      // The size already counts the new pet, so the ids are 41, 42 and 43. Only 42 has a levelup,
      // which is why the popup is expected to show one child.
      pet.id = 40 + static_cast<int>(record.pets.size());
      pet.type = "Cerberus";
      pet.tier = 1;
      pet.levelup = levelup;
    }
    record.showWBReward = true;
    record.wbReward.name = "Ember Ring";
    record.wbReward.wbRank = 3;
    record.wbReward.wbTotalPlayers = 9;
    answer.text = ToJson(record);
  };
  player.Tap("Login");
  LogIn(player, "Isolde", Party::kPassword);
  player.WaitForMenu().WaitUntil([&] { return player.Find<PetUpgradesPopup>() != nullptr; });
  EXPECT_EQ(player.Find<PetUpgradesPopup>()->petShowdown->Children().size(), 1);
  // A second's grace, in which a reward that didn't wait for the popup would have appeared.
  player.Wait(1);
  EXPECT_EQ(player.Find<WBReward>(), nullptr);

  // The dialog puts away a skill's card but leaves an item's tooltip open.
  ShowPlayer& sheet = *player.Find<ShowPlayer>();
  player.Tap("Thanks !");
  // Both are switched on after the popup is closed and before the reward comes, so that any change
  // in them is the reward dialog's doing.
  sheet.skillTooltip->SetActive(true);
  sheet.itemTooltip->SetActive(true);
  player.WaitUntil([&] { return player.Find<WBReward>() != nullptr; });
  EXPECT_FALSE(sheet.skillTooltip->IsActive());
  EXPECT_TRUE(sheet.itemTooltip->IsActive());
  const Ref<WBReward> reward = player.Find<WBReward>();
  EXPECT_EQ(reward->dialog1->text,
            "Thank you for your help against <color=orange>Vulpyro</color>!");
  EXPECT_THAT(reward->dialog2->text, HasSubstr("#3</color> out of <color=yellow>9"));
}

// Each request of the account has its own order of fields; none of them sends "user_id" but the
// report of an error.
TEST(Account, EachAccountRequestSendsItsFieldsInItsOwnOrder) {
  // Creating the account already sends the name check, the creation, the login and the version
  // check. The character switch and the error report are set off by hand.
  Party party;
  Gamer& player = party.NewClient();
  GoToEmailStep(player, "Isolde");
  player.Tap("Skip");
  player.WaitForMenu();
  LoginManager& session = player.Session();
  player.Await(session.SwitchChara(player.User().id));
  session.ErrorLog("Oops", "Game id : 7");
  // ErrorLog is not awaited, so the test waits until the report has gone out; taking the last
  // request of an endpoint that has none would be undefined.
  player.WaitUntil([&] { return !player.web.SentTo("error_log").empty(); });

  const auto last = [&](const std::string& endpoint) { return player.web.SentTo(endpoint).back(); };
  const auto names = [&](const std::string& endpoint) {
    std::vector<std::string> names;
    for (const FormField& field : last(endpoint).form) names.push_back(field.name);
    return names;
  };
  const std::pair<const char*, std::vector<std::string>> forms[] = {
      {"login_check_username", {"username"}},
      {"login_create_user",
       {"username", "email", "password", "skin", "steamId", "is_mobile", "interested_steam"}},
      {"login",
       {"password", "username", "language", "wanted_language", "login", "version", "platform",
        "way_to_move", "joystick_position", "fullAuto", "detailed_skills", "muted_music",
        "muted_sounds"}},
      {"check_version", {"release_version", "platform"}},
      {"switch_chara", {"password", "id"}},
      {"error_log", {"user_id", "password", "title", "description"}},
  };
  // ElementsAreArray compares order and length, so a field that is added, dropped or moved fails
  // here, with the endpoint named in the message.
  for (const auto& [endpoint, fields] : forms) {
    EXPECT_THAT(names(endpoint), testing::ElementsAreArray(fields)) << endpoint;
  }

  const WebLink::Sent creation = last("login_create_user");
  EXPECT_EQ(creation.Field("password"), LoginManager::Encrypt(Party::kPassword));
  EXPECT_EQ(creation.Field("is_mobile"), "1");
  EXPECT_EQ(creation.Field("interested_steam"), "0");
  // The first login is the one that followed the creation, whatever came after it. It must carry
  // the same digest as the creation did.
  const WebLink::Sent login = player.web.SentTo("login").front();
  EXPECT_EQ(login.Field("password"), creation.Field("password"));
  EXPECT_EQ(login.Field("login"), "1");
  EXPECT_EQ(login.Field("platform"), "android");
  EXPECT_EQ(login.Field("way_to_move"), "pointer");
  EXPECT_EQ(last("switch_chara").Field("id"), std::to_string(player.User().id));
  EXPECT_EQ(last("error_log").Field("user_id"), std::to_string(player.User().id));
}

TEST(Account, RefusedLoginsKeepTheNameAndTheFormGoesOnWorking) {
  Party party;
  party.NewAccount("Isolde");
  Gamer& player = party.NewClient();
  player.Tap("Login");

  // A name of two characters is too short to be sent: no login request may leave the client.
  LogIn(player, "Is", Party::kPassword);
  EXPECT_TRUE(player.web.SentTo("login").empty());
  LogIn(player, "Nobody", Party::kPassword);
  // The message goes away by itself; 1.1 seconds are enough to outlast it.
  player.WaitFor("Invalid Username.").Wait(1.1f);
  EXPECT_FALSE(player.Sees("Invalid Username."));
  LogIn(player, "Isolde", "not the password");
  player.WaitFor("Invalid Password.").Wait(1.1f);
  EXPECT_TRUE(player.Sees("Isolde"));

  // Return after the name goes on to the password, and Return there logs in.
  player.Type("Login password", "").Type("Login name", "Isolde").Press(KeyCode::Return);
  player.Type(Party::kPassword).Press(KeyCode::Return);
  EXPECT_EQ(player.WaitForMenu().User().username, "Isolde");
}

// The server may offer to reset a forgotten password, by mail or through the chat server; the
// name stays for the next try.
TEST(Account, ARefusedPasswordMayComeWithAWayToResetIt) {
  Party party;
  Gamer& player = party.NewClient();
  player.Tap("Login");
  for (const auto& [answer, told] :
       {std::pair{"Invalid Password. Reset possible.", "send a mail to"},
        {"Invalid Password. Steam reset possible.", "come on Discord"}}) {
    SCOPED_TRACE(answer);
    // Removes the name that the last pass stored, so that each pass proves its own refusal keeps
    // it.
    player.Do([] { Use<Preferences>().Delete("Username"); });
    player.web.Reply("login", answer);
    LogIn(player, "Isolde", "forgotten");
    player.WaitFor(told).WaitToTap("Login");
    EXPECT_EQ(player.Do([] { return Use<Preferences>().GetString("Username"); }), "Isolde");
  }
}

TEST(Account, ABrokenServerLeavesAWorkingScreenAndNoSecretInTheLog) {
  std::vector<std::string> log;
  // The listener writes into log by reference, so log is declared first and outlives it. It
  // listens before the party exists and thus hears the client from its start.
  const Log::Listener listener([&](Log::Level, std::string_view line) { log.emplace_back(line); });
  const std::string digest = LoginManager::Encrypt(Party::kPassword);
  // One request that fails outright, then four answers without a usable record: empty, a web page,
  // an error object, and a record broken off just after the digest. The last would put the digest
  // in the log if the raw answer were written there.
  const std::pair<Answer, const char*> cases[] = {
      {{.error = "SSL certificate problem"}, "The server cannot be reached."},
      {{.text = ""}, "Server down"},
      {{.text = "<h1>Bad gateway</h1>"}, "Server down"},
      {{.text = R"({"error":"maintenance"})"}, "Server down"},
      {{.text = R"({"id":1,"password":")" + digest + R"(","gol)"}, "Server down"},
  };
  Party party;
  party.NewAccount("Isolde");
  Gamer& player = party.NewClient();
  player.Tap("Login");
  for (const auto& [answer, message] : cases) {
    player.web.canned["login"] = answer;
    LogIn(player, "Isolde", Party::kPassword);
    // These failures close the login form, so Login has to be tapped again before the next try can
    // type into it.
    player.WaitFor(message).WaitToTap("Login").Tap("Login");
  }
  player.web.canned.clear();
  LogIn(player, "Isolde", Party::kPassword);
  player.WaitForMenu();

  EXPECT_THAT(log, testing::Contains(HasSubstr("Unreadable answer")));
  // Four of the five cases: the failed request brings no answer to parse.
  EXPECT_EQ(std::ranges::count(log, "Couldnt parse user data"), 4);
  EXPECT_THAT(log, Each(Not(HasSubstr(digest))));
  EXPECT_THAT(log, Each(Not(HasSubstr(Party::kPassword))));
  EXPECT_FALSE(Use<Preferences>().Has("Password"));
}

TEST(Account, LoggingOutForgetsTheDigestAndStaysDisconnected) {
  Party party;
  Gamer& player = party.NewPlayer("MrGRELLy");
  // The five seconds leave time for an unwanted reconnection to show itself.
  player.Tap("Logout").Wait(5);
  EXPECT_EQ(player.Session().user, nullptr);
  EXPECT_TRUE(player.Rooms().IsDisconnected());
  EXPECT_EQ(StoredLogin::Digest(), "");

  Gamer& again = party.Restart(player);
  // The name is still offered after the restart, but the digest is gone, so Reconnect is refused.
  // Going back to the welcome then forgets the name as well.
  again.WaitFor("MrGRELLy").Tap("Reconnect").WaitFor("Invalid Password.");
  again.WaitToTap("Back").Tap("Back").WaitToTap("Create hero");
  EXPECT_EQ(StoredLogin::Username(), "");
}

TEST(Account, ALateAnswerToTheLogoutDoesNotEndTheNextSession) {
  Party party;
  party.NewAccount("Isolde");
  Gamer& player = party.NewPlayer("Grell");
  // The delay has to be set before the logout is sent and lifted before the login, so that the
  // login's answer overtakes the logout's.
  player.web.delay = 5;
  player.Tap("Logout");
  player.web.delay = 0;
  LogIn(player, "Isolde", Party::kPassword);
  // Six seconds outlast the delay of five, so the late answer has come in by the time the user is
  // checked.
  player.WaitForMenu().Wait(6);
  EXPECT_EQ(player.User().username, "Isolde");
}

TEST(Account, AnOutdatedClientIsToldToUpdateAndStartsNoGame) {
  Party party({.prepare = [](World& world) { world.Use<GameSettings>().version = "2.0.9"; }});
  Gamer& player = party.NewPlayer("Isolde");
  std::vector<std::string> opened;
  // Records the address instead of opening a browser.
  Use<Device>().browser = [&](const std::string& url) { opened.push_back(url); };
  player.WaitFor("New version available, please update the game from the store");
  // Asks for the game directly, not through the menu's buttons, so the refusal has to come from
  // the start itself.
  GameModes::Instance()->StartGame("survivor");
  player.Wait(2);
  EXPECT_EQ(player.Scene(), "menu");
  player.Tap("Update").Wait(0.1f);
  EXPECT_THAT(opened, testing::ElementsAre(Use<GameSettings>().storeLink));
  EXPECT_TRUE(Use<AppLife>().IsQuitting());
}

TEST(Account, TheWelcomeCanBeLeft) {
  Party party;
  Gamer& player = party.NewClient();
  // Quitting is only noted in AppLife, so the test goes on and can ask for it.
  player.Tap("QuitApplication").Wait(0.1f);
  EXPECT_TRUE(Use<AppLife>().IsQuitting());
}

// Its first room may come before the answer on the version.
TEST(Account, AnOutdatedClientsNewAccountStartsNoGameEither) {
  Party party({.prepare = [](World& world) { world.Use<GameSettings>().version = "2.0.9"; }});
  Gamer& player = party.NewClient();
  GoToEmailStep(player, "Isolde");
  player.Type("Email", "ab@c.com").Press(KeyCode::Return);
  // An email address normally leads into a first game; the extra five seconds give such a start
  // time to show.
  player.WaitFor("New version available, please update the game from the store").Wait(5);
  EXPECT_EQ(player.Scene(), "menu");
  EXPECT_TRUE(player.Session().pages->mainMenu->IsShown());
}

TEST(Account, FriendsOnThePlatformAreAddedAfterTheLogin) {
  const auto signIn = []() -> Task<std::optional<PlatformUser>> {
    co_await RealSeconds(1);
    // Brannoch has an account on the server and Stranger has none, so of the two names one friend
    // is made: "+1 Friends."
    co_return PlatformUser{"77", "isolde77", {"Brannoch", "Stranger"}};
  };
  Party party({.prepare = [&](World& world) { world.Use<GamesServices>().signIn = signIn; }});
  party.NewAccount("Brannoch");
  party.NewPlayer("Isolde").WaitFor("+1 Friends.");
}

// Only a count of friends made is news.
TEST(Account, OtherAnswersToThePlatformsFriendsShowNothing) {
  // Zero, a negative number, a number with text behind it, and a refusal: none is a plain positive
  // count.
  for (const char* answer : {"0", "-2", "2 friends", "Invalid Password."}) {
    // Holds the sign-in back until the canned reply is in place; otherwise the import could reach
    // the real server first. It is declared before the party because the coroutine reads it while
    // the client runs.
    bool signedIn = false;
    const auto signIn = [&]() -> Task<std::optional<PlatformUser>> {
      while (!signedIn) co_await RealSeconds(0.1f);
      co_return PlatformUser{"77", "isolde77", {"Brannoch"}};
    };
    Party party({.prepare = [&](World& world) { world.Use<GamesServices>().signIn = signIn; }});
    Gamer& player = party.NewPlayer("Isolde");
    player.web.Reply("friends_add_fromandroid", answer);
    signedIn = true;
    player.WaitUntil([&] { return !player.web.SentTo("friends_add_fromandroid").empty(); });
    player.Wait(0.5f);
    EXPECT_FALSE(player.Sees("Friends.")) << answer;
  }
}

// The import waits for the sign-in no longer than the first ten seconds of the program.
TEST(Account, APlatformSignInThatComesTooLateAddsNoFriends) {
  const auto signIn = []() -> Task<std::optional<PlatformUser>> {
    co_await RealSeconds(12);
    co_return PlatformUser{"77", "isolde77", {"Brannoch"}};
  };
  Party party({.prepare = [&](World& world) { world.Use<GamesServices>().signIn = signIn; }});
  // With this account there is a friend to be found, so an import that did run would send its
  // request.
  party.NewAccount("Brannoch");
  Gamer& player = party.NewPlayer("Isolde");
  // The stored name shows that the sign-in did finish, after 12 seconds. Without this wait the
  // test would pass merely because nothing had happened yet.
  player.WaitUntil([&] { return !player.Session().playstoreUsername.empty(); }, 15).Wait(1);
  EXPECT_THAT(player.web.SentTo("friends_add_fromandroid"), testing::IsEmpty());
}

}  // namespace
}  // namespace tharn
