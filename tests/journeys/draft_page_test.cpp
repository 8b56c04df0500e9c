// The draft page: what it shows to a host, a guest and a crowd, and what a draft that does not
// begin leaves behind.
#include "engine/text/label.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/page_draft.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/sheet/show_player.h"
#include "journeys/stage_journey.h"

namespace tharn {
namespace {

using testing::ElementsAre;

class DraftPage : public StageJourney {
 protected:
  // No character, no ranking, no description and no way to begin.
  static bool ShowsNothing(const Page_Draft& page) {
    return !page.showDraftPlayer->IsShown() && !page.playerRankList->Parent()->IsShown() &&
           !page.startButton->IsShown() && page.description->text.empty();
  }
  static bool ChoiceWindowIsOpen(Gamer& gamer) {
    const Ref<ShowDraftChoices> window = gamer.Find<ShowDraftChoices>(Search::All);
    return window && window->content->IsShown();
  }
};

// The guest's draft begins when the host starts one, so its page offers nothing but the way back.
TEST_F(DraftPage, StaysEmptyForAGuest) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  party.Join(host, guest);
  TapMode(guest, "draft");
  guest.Wait(1);
  const Ref<Page_Draft> page = guest.Find<Page_Draft>(Search::All);
  ASSERT_TRUE(page);
  EXPECT_TRUE(ShowsNothing(*page));
  EXPECT_TRUE(guest.CanTap(Target(Texts::Instance().backToModes)));

  TapMode(host, "draft");
  host.WaitToTap("Start mode");
  EXPECT_TRUE(ShowsNothing(*page));
}

// The host names the guest; the guest's client then names the host and the host's new draft.
TEST_F(DraftPage, ADraftForTwoIsBegunByTheHostAndJoinedByTheGuest) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  party.Join(host, guest);
  TapMode(host, "draft");
  host.WaitToTap("Start mode").Tap("Start mode");
  guest.WaitUntil([&] { return guest.web.SentTo("draft_new").size() == 1; });
  host.WaitUntil([&] { return ChoiceWindowIsOpen(host); });
  guest.WaitUntil([&] { return ChoiceWindowIsOpen(guest); });

  const auto names = [](const WebLink::Sent& sent) {
    std::vector<std::string> fields;
    for (const FormField& field : sent.form) fields.push_back(field.name);
    return fields;
  };
  const WebLink::Sent asked = host.web.SentTo("draft_new").at(0);
  const WebLink::Sent joined = guest.web.SentTo("draft_new").at(0);
  EXPECT_THAT(names(asked),
              ElementsAre("user_id", "password", "other_player", "other_player_draft_id"));
  EXPECT_THAT(names(joined),
              ElementsAre("user_id", "password", "other_player", "other_player_draft_id"));
  EXPECT_EQ(asked.Field("other_player"), ToText(guest.User().id));
  EXPECT_EQ(asked.Field("other_player_draft_id"), "-1");
  EXPECT_EQ(joined.Field("other_player"), ToText(host.User().id));
  EXPECT_EQ(joined.Field("other_player_draft_id"),
            ToText(host.Do([] { return GameModes::Instance()->draft_id; })));
  // Only the host waits for its partner.
  EXPECT_THAT(guest.Session().pages->playButtonsDisabledReasons,
              testing::Not(testing::Contains("WaitingForFriend")));
}

// Only a ladder's room has seats for three.
TEST_F(DraftPage, ARoomOfThreeIsRefusedBeforeAnyRequest) {
  Gamer& host = Champion("Host");
  host.Do([] { RoomController::Instance()->JoinPrivateRoom("4242", true); });
  host.WaitUntil([&] { return host.RoomName() == "4242"; });
  party.Join(host, Champion("Guest"));
  party.Join(host, Champion("Other guest"));
  TapMode(host, "draft");
  host.WaitFor("Draft is only allowed for 1 or 2 players.");
  const Ref<Page_Draft> page = host.Find<Page_Draft>();
  EXPECT_TRUE(ShowsNothing(*page));

  host.Await(host.Do([&] { return page->StartDraft(-1, -1); }));
  EXPECT_TRUE(host.web.SentTo("draft_new").empty());
}

// While the choice window is open, no character and no offer are drawn under it; the pick brings
// the character.
TEST_F(DraftPage, WaitsForTheChoiceWindowToClose) {
  Gamer& ada = Champion("Ada");
  TapMode(ada, "draft");
  ada.WaitToTap("Start mode").Tap("Start mode");
  ada.WaitUntil([&] { return ChoiceWindowIsOpen(ada); });
  // Shown again, the page finds the offer still waiting on the server.
  const Ref<Page_Draft> page = ada.Find<Page_Draft>();
  ada.Await(ada.Do([&] { return page->Output(false); }));
  EXPECT_TRUE(ChoiceWindowIsOpen(ada));
  EXPECT_TRUE(ShowsNothing(*page));

  // Told to go by the draft that is loaded, it asks the server nothing and looks at no window.
  const size_t loads = ada.web.SentTo("draft_load").size();
  ada.Await(ada.Do([&] { return page->Output(true); }));
  EXPECT_EQ(ada.web.SentTo("draft_load").size(), loads);
  EXPECT_TRUE(page->showDraftPlayer->IsShown());

  PickDraftCards(ada);
  ada.WaitUntil([&] { return page->showDraftPlayer->IsShown(); });
  // A running draft is started from its character's sheet, whatever the tickets.
  EXPECT_FALSE(page->introduction->IsShown());
  EXPECT_FALSE(page->startButton->IsShown());
}

// The page's own button asks for the modes to be open, and for a ticket, endless tickets or gold
// that is not below a draft's price, which is nothing.
TEST_F(DraftPage, TheStartButtonAsksForOpenModesAndATicketOrThePrice) {
  const struct {
    const char* what;
    bool unlocked;
    int tickets;
    bool endless;
    int gold;
    bool startable;
  } kCases[] = {
      {"no ticket and no gold", true, 0, false, 0, true},
      {"no ticket and a debt", true, 0, false, -1, false},
      {"a ticket and a debt", true, 1, false, -1, true},
      {"endless tickets and a debt", true, 0, true, -1, true},
      {"modes still closed", false, 1, true, 100, false},
  };
  Gamer& ada = Champion("Ada");
  TapMode(ada, "draft");
  ada.WaitToTap("Start mode");
  for (const auto& account : kCases) {
    SCOPED_TRACE(account.what);
    ada.Do([&] {
      UserData& user = *LoginManager::Instance()->user;
      user.has_unlocked_modes = account.unlocked;
      user.draft_tickets = account.tickets;
      user.infinite_draft_tickets = account.endless;
      user.gold = account.gold;
    });
    ada.Wait(0.2f);
    EXPECT_EQ(ada.CanTap("Start mode"), account.startable);
  }
}

// Either way the player may try again; only a request that went astray has the account read
// afresh, since an answer that is no offer tells of nothing done.
TEST_F(DraftPage, ADraftThatDoesNotBeginCanBeTriedAgain) {
  const struct {
    const char* what;
    void (*answer)(WebLink&);
    size_t refreshes;
  } kCases[] = {
      {"lost", [](WebLink& web) { web.Fail("draft_new"); }, 1},
      {"refused", [](WebLink& web) { web.Reply("draft_new", "No draft for you"); }, 0},
  };
  for (const auto& failure : kCases) {
    SCOPED_TRACE(failure.what);
    Gamer& ada = Champion(failure.what);
    TapMode(ada, "draft");
    failure.answer(ada.web);
    ada.WaitToTap("Start mode");
    const size_t logins = ada.web.SentTo("login").size();
    ada.Tap("Start mode");
    ada.WaitUntil([&] { return !ada.web.SentTo("draft_new").empty(); }).Wait(1);
    EXPECT_EQ(ada.web.SentTo("login").size() - logins, failure.refreshes);
    EXPECT_FALSE(ChoiceWindowIsOpen(ada));
    EXPECT_TRUE(ada.CanTap("Start mode"));
    party.Quit(ada);
  }
}

}  // namespace
}  // namespace tharn
