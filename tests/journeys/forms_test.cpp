// The fields of each request in the order that it sends them, credentials included: each
// request has its own order, and the server reads them by name whatever it is.
#include <gmock/gmock.h>

#include "engine/audio/sound_source.h"
#include "game/assets/sound_channels.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/data/reward_records.h"
#include "game/menu/confirmation_popup.h"
#include "game/online/invites_manager.h"
#include "game/online/login_manager.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/show_player.h"
#include "game/sheet/skill_icon.h"
#include "game/skills/skill.h"
#include "journeys/stage_journey.h"
#include "support/game/staged_fight.h"

namespace tharn {
namespace {

using testing::ElementsAreArray;

// The fields of the latest request to that endpoint, once one has gone out after `before`.
std::vector<std::string> Sent(Party& party, Gamer& gamer, const std::string& endpoint,
                              size_t before = 0) {
  // A caller that counts the requests first and passes the count waits for a new one. With the
  // default of 0, a request that went out earlier is enough.
  party.RunUntil([&] { return gamer.web.SentTo(endpoint).size() > before; });
  // The last entry is read below, so the list must not be empty. More than `before` means at least
  // one, even when `before` is 0.
  const std::vector<WebLink::Sent> sent = gamer.web.SentTo(endpoint);
  std::vector<std::string> names;
  for (const FormField& field : sent.back().form) names.push_back(field.name);
  return names;
}

// Spares the tests from naming the party, which comes from the base class.
class Forms : public StageJourney {
 protected:
  std::vector<std::string> Sent(Gamer& gamer, const std::string& endpoint, size_t before = 0) {
    // The qualifier is needed: inside the class the plain name finds only this member, which hides
    // the free function and takes no party.
    return tharn::Sent(party, gamer, endpoint, before);
  }
};

// Each row triggers one request, and the loop below compares its field names, in order, with the
// row's list. The helpers before the table turn popups, routines and icons into plain actions
// without arguments, so that one loop can run them all.
TEST_F(Forms, EachRequestOfTheMenuPutsTheCredentialsInItsOwnPlace) {
  Gamer& ada = Champion("Ada");
  // Makes an action from a method of the popup. The method and the variation are captured by
  // value, because the action runs long after this helper has returned.
  const auto confirm = [](void (ConfirmationPopup::*action)(), const char* variation) {
    return [=] {
      const Ref<ConfirmationPopup> popup = ConfirmationPopup::Instance();
      // The confirmed methods take no arguments, so the row's value reaches them through the popup
      // and has to be set before the call.
      popup->variation = variation;
      ((*popup).*action)();
    };
  };
  // Takes a function that makes a routine, not the routine itself, so nothing starts while the
  // table is being built. The session is looked up and the routine made when the row's turn comes.
  const auto onSession = [](auto start) {
    return [=] {
      LoginManager& session = *LoginManager::Instance();
      session.StartRoutine(start(session));
    };
  };
  // Looked up at each call, so that a row gets the icon that is in the scene when it runs.
  const auto anIcon = [] { return FindInScene<ShowPlayer>()->helmet; };
  const struct {
    const char* endpoint;
    // Holds lambdas of different types in one kind of row. A null one marks a request that the
    // game sends without being asked, and the loop tests for it.
    std::function<void()> send;
    // The whole list in order: a missing, added or swapped name fails the row.
    std::vector<std::string> fields;
  } requests[] = {
      {"skill_reshape",
       confirm(&ConfirmationPopup::ReshapeSkillConfirmed, "1"),
       {"password", "user_id", "skill_id"}},
      {"mastery_reroll",
       confirm(&ConfirmationPopup::ResetMasteryConfirmed, "1"),
       {"item_id", "user_id", "password", "target_build"}},
      {"delete_chara",
       confirm(&ConfirmationPopup::DeleteCharaConfirmed, "999"),
       {"target_id", "user_id", "password"}},
      {"increase_difficulty",
       confirm(&ConfirmationPopup::IncreaseDifficultyConfirmed, "999"),
       {"target_id", "user_id", "password"}},
      {"build_choose",
       onSession([](LoginManager& session) { return session.ChooseBuildCor("1"); }),
       {"password", "user_id", "build"}},
      {"build_create",
       onSession([](LoginManager& session) { return session.CreateBuildCor(); }),
       {"password", "user_id"}},
      {"inspect_player",
       onSession([](LoginManager& session) {
         return session.GetPlayerData(1, {}, std::make_shared<UserData>(), 0);
       }),
       {"password", "user_id", "target_id", "is_draft"}},
      {"unequip",
       [] { FindInScene<ShowPlayer>()->Unequip(5, "helm"); },
       {"id", "user_id", "password", "type", "draft_id"}},
      {"change_autocast",
       [] { FindInScene<ShowPlayer>()->ChangeAutocast(5); },
       {"id", "user_id", "password", "draft_id"}},
      {"pet_feed", [] { FindInScene<ShowPlayer>()->Feed(5); }, {"pet_id", "user_id", "password"}},
      {"pet_breed",
       [] { FindInScene<ShowPlayer>()->Breed(PetData{.id = 5}, PetData{.id = 6}); },
       {"pet1", "pet2", "user_id", "password"}},
      {"item_sell",
       [&] {
         // The sale takes no argument either: it is told what to sell through the item that the
         // icon holds, so the id is written there first.
         const Ref<ItemIcon> icon = anIcon();
         icon->item.id = 5;
         icon->SellItem();
       },
       {"itemid", "petid", "user_id", "password", "buy"}},
      {"market_claim", [&] { anIcon()->Claim(); }, {"item_id", "user_id", "password", "deleted"}},
      {"skill",
       onSession(
           [](LoginManager&) { return FindInScene<SkillIcon>()->skill->Equip(1, false, 2, -1); }),
       {"slotEquipped", "switchWithSlot", "id", "user_id", "password", "draft_id"}},
      {"invites_response",
       [] {
         InvitesManager& invites = *FindInScene<InvitesManager>(Search::All);
         invites.StartRoutine(invites.Accept(5, false, {}));
       },
       {"user_id", "inviteid", "accepted", "password"}},
      {"invites_send",
       [] {
         InvitesManager& invites = *FindInScene<InvitesManager>(Search::All);
         invites.StartRoutine(invites.Send(5, 5));
       },
       {"new_room", "user_id", "friend_id", "friend_main_id", "password"}},
      // Sent on arrival in a room.
      {"set_current_roomid", nullptr, {"user_id", "roomid", "region", "password", "isLadder"}},
      {"market_delete_all",
       onSession([](LoginManager& session) { return session.DeleteAllCor(); }),
       {"user_id", "password"}},
      {"available_players",
       onSession([](LoginManager& session) { return session.CheckAvailablePlayers({}, "x"); }),
       {"user_id", "password", "game_type"}},
      {"get_survivor_runs",
       onSession([](LoginManager& session) { return session.GetSurvivorRuns(0, 14); }),
       {"user_id", "password", "heat", "limit"}},
      {"draft_load",
       onSession([](LoginManager& session) { return session.LoadDraft(-1, false); }),
       {"user_id", "password", "other_player"}},
      {"skill_get_new_mods",
       onSession([](LoginManager& session) { return session.BuyModCor("", "1"); }),
       {"user_id", "password", "skill_id", "mod_id"}},
  };
  for (const auto& request : requests) {
    SCOPED_TRACE(request.endpoint);
    // Counted before the action, so that an earlier request to the same endpoint cannot pass for
    // this one. A row without an action keeps 0 and accepts the request that was sent on arrival.
    const size_t before = request.send ? ada.web.SentTo(request.endpoint).size() : 0;
    if (request.send) ada.Do(request.send);
    EXPECT_THAT(Sent(ada, request.endpoint, before), ElementsAreArray(request.fields));
    // The names alone would not show a credential filled with the wrong value, so the values are
    // compared with the account's own too.
    const WebLink::Sent sent = ada.web.SentTo(request.endpoint).back();
    EXPECT_EQ(sent.Field("user_id"), ToText(ada.User().id));
    EXPECT_EQ(sent.Field("password"), ada.User().password);
    // The rows share one player and one scene, so what follows an answer gets some time before the
    // next row begins.
    party.Run(0.5);
  }
  // The server knew who asked, wherever the credentials stood.
  EXPECT_THAT(ada.web.refusals, testing::Not(testing::Contains(testing::HasSubstr("Invalid"))));
}

// An item names its place only when it was dropped on one; a pet always does. Either request names
// the other kind's empty record as -1, and only an item is heard.
TEST_F(Forms, EquipAndSaleNameTheItemOrThePetAndOnlyAnItemIsHeard) {
  // Items and pets go through the same icon and the same two methods. The rows cover both kinds
  // for both requests, with the fields, the values and the sound expected of each.
  Gamer& ada = Champion("Ada");
  using Fields = std::vector<std::pair<std::string, std::string>>;
  // Each row fills either the item or the pet and leaves the other as an empty record, which is
  // what tells the icon's methods which kind they handle.
  const struct {
    const char* endpoint;
    Item item;
    PetData pet;
    // For an item, -1 leaves the subslot out of the form and 2 sends it as "2". For a pet, -1 is
    // sent as it stands. The sale is called without either number.
    int subslot, sellPrevious;  // of an equip
    Fields fields;
    const char* sound;  // empty: none
  } requests[] = {
      {"equip_item",
       {.id = 5, .slot = "helm"},
       {},
       -1,
       0,
       {{"user_id", ""},
        {"password", ""},
        {"itemid", "5"},
        {"slot", "helm"},
        {"sell_previous", "0"}},
       "equip"},
      {"equip_item",
       {.id = 5, .slot = "artifact"},
       {},
       2,
       1,
       {{"user_id", ""},
        {"password", ""},
        {"itemid", "5"},
        {"slot", "artifact"},
        {"subslot", "2"},
        {"sell_previous", "1"}},
       "equip"},
      {"equip_item",
       {},
       {.id = 6},
       -1,
       0,
       {{"user_id", ""},
        {"password", ""},
        {"pet_id", "6"},
        {"slot", "pet"},
        {"subslot", "-1"},
        {"sell_previous", "0"}},
       ""},
      {"item_sell",
       {.id = 5, .slot = "helm"},
       {},
       0,
       0,
       {{"itemid", "5"}, {"petid", "-1"}, {"user_id", ""}, {"password", ""}, {"buy", "0"}},
       "coins"},
      {"item_sell",
       {},
       {.id = 6},
       0,
       0,
       {{"itemid", "-1"}, {"petid", "6"}, {"user_id", ""}, {"password", ""}, {"buy", "0"}},
       ""},
  };
  for (const auto& request : requests) {
    // An endpoint has several rows, so the ids are added to show whether a failure belongs to an
    // item or a pet.
    SCOPED_TRACE(fmt::format("{} {}/{}", request.endpoint, request.item.id, request.pet.id));
    const size_t before = ada.web.SentTo(request.endpoint).size();
    // Taken before the action, as the refresh that is waited for below is a further login request.
    const size_t refreshes = ada.web.SentTo("login").size();
    // With a prepared answer the outcome does not depend on whether the account owns an item or a
    // pet with the row's id.
    ada.web.Reply(request.endpoint, "ok");
    ada.Do([&] {
      // Cleared first, or the clip of an earlier row would be taken for this one's. The silent pet
      // row of equip_item comes right after a row that plays "equip".
      SoundManager::Instance().ui->audioSource->clip = nullptr;
      ItemIcon& icon = *FindInScene<ShowPlayer>()->helmet;
      // Both records are replaced in every row, the empty one included. Otherwise item 5 of the
      // second row would still be on the icon when pet 6 is equipped in the third.
      icon.item = request.item;
      icon.pet = request.pet;
      // Compared as text: two plain character pointers would be compared by address.
      std::string_view(request.endpoint) == "equip_item"
          ? icon.Equip(request.subslot, request.sellPrevious)
          : icon.SellItem();
    });
    std::vector<std::string> names;
    for (const auto& [name, value] : request.fields) names.push_back(name);
    // Checks the names and their order, so that an optional field such as the subslot must be
    // absent where the row does not list it.
    EXPECT_THAT(Sent(ada, request.endpoint, before), ElementsAreArray(names));
    const WebLink::Sent sent = ada.web.SentTo(request.endpoint).back();
    for (const auto& [name, value] : request.fields) {
      // A value left empty in the row skips this comparison; the name and its place have been
      // checked above.
      if (!value.empty()) EXPECT_EQ(sent.Field(name), value) << name;
    }
    // Its refresh follows the answer.
    party.RunUntil([&] { return ada.web.SentTo("login").size() > refreshes; });
    // Read only after the refresh has gone out, so that a sound played on the answer has had its
    // chance, and silence means that none came.
    const SoundClip* heard = ada.Do([] { return SoundManager::Instance().ui->audioSource->clip; });
    // No clip at all reads as an empty name, which is how the silent rows are written.
    EXPECT_EQ(heard ? heard->name : "", request.sound);
    party.Run(0.5);
  }
}

// The stage's requests carry the credentials after their own fields; the upload sends the game's
// id last of all, as it may come after the rest is known.
TEST_F(Forms, TheStagesRequestsPutTheCredentialsAfterTheirFields) {
  // Follows one battle from its creation to its upload, checking each request at the point where
  // the game has sent it.
  Gamer& ada = Champion("Ada");
  const StageManager& stage = TapIntoBattle(ada, "survivor");
  std::vector<std::string> created = Sent(ada, "create_game");
  // Stops the test on a shorter list, because the lines below step two back from its end and read
  // its front.
  ASSERT_GE(created.size(), 2u);
  // Only the first field and the last two are fixed here; those between them may change without
  // failing the test.
  EXPECT_THAT(std::vector(created.end() - 2, created.end()),
              ElementsAreArray({"user_id", "password"}));
  EXPECT_EQ(created.front(), "room_number");
  EXPECT_THAT(Sent(ada, "stop_ladder_queue"),
              ElementsAreArray({"game_id", "room_number", "user_id", "password"}));

  // The id is part of the upload's field names, so it is read while the stage still has its
  // player, before the battle is left.
  const int id = stage.ui->player->playerid;
  LeaveByMenu(ada);
  EXPECT_THAT(Sent(ada, "abandon_game"), ElementsAreArray({"gameid", "user_id", "password"}));
  WaitForResults(ada);
  std::vector<std::string> expected{"success",
                                    "guardian_kills",
                                    "guardians_killed",
                                    "guardians_health_left",
                                    "survival_checkpoint",
                                    "game_length",
                                    "survivor_stage",
                                    "survivor_tier",
                                    "solo_end",
                                    "brawl_winner",
                                    "player_ids"};
  // One set of names for each player. Only one fights here, so each prefix occurs once: for id 12
  // the first would be "player_health_left_12".
  for (const char* prefix :
       {"player_health_left_", "player_health_percent_", "player_damage_", "player_damage_pve_",
        "player_damage_pvp_", "player_heal_", "player_demons_", "player_isShade_", "player_gotHit_",
        "player_isBot_", "player_skills_", "player_quests_", "player_loots_",
        "player_skillResults_"}) {
    expected.push_back(prefix + ToText(id));
  }
  // The game's id follows the credentials here, unlike in abandon_game above, where it leads.
  for (const char* last : {"user_id", "password", "gameid"}) expected.push_back(last);
  std::vector<std::string> uploaded = Sent(ada, "end_game");
  // The stage_results field may be there or not, but only at the very front: anywhere else it
  // stays in the list and fails the comparison. The check for an empty list guards the look at its
  // front.
  if (!uploaded.empty() && uploaded.front() == "stage_results") uploaded.erase(uploaded.begin());
  EXPECT_THAT(uploaded, ElementsAreArray(expected));
  EXPECT_EQ(ada.web.SentTo("end_game").back().Field("user_id"), ToText(ada.User().id));
  ExpectNoTrouble(ada);
}

// Health below nothing counts as none, and its share of the whole goes to the even number at a
// half.
TEST_F(Forms, TheHealthLeftIsNeverNegativeAndItsShareRoundsHalvesToEven) {
  // 25 of 200 is 12.5 percent and gives 12, while 75 of 200 is 37.5 and gives 38. Rounding halves
  // up would turn the first into 13, and cutting them off would turn the second into 37.
  const struct {
    int health, maxHealth;
    const char *left, *percent;
  } cases[] = {{-20, 100, "0", "0"}, {25, 200, "25", "12"}, {75, 200, "75", "38"}};
  Gamer& ada = Champion("Ada", 10);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.health);
    // Each case plays a battle of its own with the same player, so the id for the field names is
    // read again every time.
    StageManager& stage = StartBattle(ada, "training");
    const std::string id = ToText(stage.ui->player->playerid);
    ada.Do([&] {
      Player& unit = *stage.ui->player;
      // Health, maximum and defeat are set within one action, so that no step of the fight comes
      // between them to change the numbers before they count.
      unit.health = test.health;
      unit.maxHealth = test.maxHealth;
      stage.GameFail();
    });
    WaitForResults(ada);
    const WebLink::Sent upload = ada.web.SentTo("end_game").back();
    EXPECT_EQ(upload.Field("player_health_left_" + id), test.left);
    EXPECT_EQ(upload.Field("player_health_percent_" + id), test.percent);
    // The next case starts its battle from the menu, so the results are walked through to their
    // end first.
    WalkToMenu(ada);
  }
}

// A failed upload is told of with its own fields, and without the credentials.
TEST_F(Forms, AFailedUploadIsReportedWithoutTheCredentials) {
  Gamer& ada = Champion("Ada");
  TapIntoBattle(ada, "survivor");
  // Set before the battle is left, because the upload follows from leaving it.
  ada.web.Fail("end_game");
  LeaveByMenu(ada);
  // Called only to wait until the upload has been tried; the names it returns are not needed.
  Sent(ada, "end_game");
  // Other reports may go to the same endpoint, before or after this one, so all of them are
  // searched by title instead of looking at the latest.
  party.RunUntil([&] {
    for (const WebLink::Sent& report : ada.web.SentTo("error_log")) {
      if (report.Field("title").starts_with("Detail for the error")) return true;
    }
    return false;
  });
  // The wait above has found at least one matching report, so the checks in this loop cannot be
  // skipped for want of one.
  for (const WebLink::Sent& report : ada.web.SentTo("error_log")) {
    if (!report.Field("title").starts_with("Detail for the error")) continue;
    const std::string details = report.Field("description");
    EXPECT_THAT(details, testing::HasSubstr("player_ids="));
    EXPECT_THAT(details, testing::HasSubstr("gameid="));
    // Looks for the bare name without an equals sign, so that any mention of it fails.
    // "player_ids" does not contain it.
    EXPECT_THAT(details, testing::Not(testing::HasSubstr("user_id")));
    EXPECT_THAT(details, testing::Not(testing::HasSubstr("password")));
  }
}

// The loot sold all at once: the ids, then the credentials, and the server sells them all.
TEST(FormsOfTheResults, SellingAllTheLootNamesItThenTheSeller) {
  // Runs without the fixture, so it calls the free function with its own party.
  Party party;
  Gamer& ada = NewFighter(party, "Ada");
  const int id = ada.User().id;
  // The items are put into the server's storage and the same records then go into the rewards, so
  // that the ids sent by the sale belong to items the server can find.
  const std::vector<Item> loots{seed::Equipment(party.Storage(), id, "helm", 30),
                                seed::Equipment(party.Storage(), id, "boots", 30),
                                seed::Equipment(party.Storage(), id, "gloves", 30)};
  ChangeRewards(ada, [&](UserRewards& rewards) { rewards.loots = loots; });
  TapIntoBattle(ada, "survivor");
  DecideBattle(ada, true);
  const EndStageScreen& screen = *ada.Find<EndStageScreen>(Search::All);
  // Tells whether the step at the loot was run at all. Without the check at the end, results that
  // never showed the loot would pass with nothing sold.
  bool sold = false;
  WalkResultsTo(ada, "Loot", AtFirst("Loot", sold, [&] {
    ada.Tap(screen.sellAll);
    EXPECT_THAT(Sent(party, ada, "item_sell"),
                ElementsAreArray({"itemids", "user_id", "password"}));
    // The form's names show only what was asked. The sale is done when none of the three ids is
    // left in the inventory, whatever else is in it.
    ada.WaitUntil([&] {
      return std::ranges::none_of(ada.User().inventoryItems, [&](const Item& item) {
        return std::ranges::any_of(loots, [&](const Item& loot) { return loot.id == item.id; });
      });
    });
  }));
  EXPECT_TRUE(sold);
}

}  // namespace
}  // namespace tharn
