// Choosing a won skill outside a run, against the real server.
#include <gmock/gmock.h>

#include "engine/text/label.h"
#include "game/battle_ui/choose_skill.h"
#include "game/data/skill_records.h"
#include "game/data/user_data.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_icon.h"
#include "game/skills/skill.h"
#include "support/game/party.h"
#include "support/seeding.h"

namespace tharn {
namespace {

class Choices : public testing::Test {
 protected:
  void OpenOffer() {
    player.Refresh().Tap(*player.Find<ShowPlayer>()->itemSlotsGrid->FindInChildren<SkillIcon>());
  }
  // Once its answer has come.
  Ref<ChooseSkill> Screen() {
    player.Wait(0.5f);
    return player.Find<ChooseSkill>();
  }
  std::vector<int> Masteries(const ChooseSkill& screen) {
    std::vector<int> masteries;
    for (const Ref<ShowSkillDetails>& card : screen.tooltips) {
      if (card->IsActive()) masteries.push_back(card->skill->trueMastery);
    }
    return masteries;
  }

  Party party;
  Gamer& player = party.NewPlayer("Ada");
  server::Database& db = party.Storage();
};

// The cards' numbers are all that a pick sends, so an offer that did not come must not be stood in
// for by the one before.
TEST_F(Choices, AnOfferThatDidNotComeClosesTheScreen) {
  db.Run("UPDATE characters SET level = 10");  // who may put a choice off
  seed::Offer(db, player.User().id);
  OpenOffer();
  const Ref<ChooseSkill> screen = Screen();
  ASSERT_TRUE(screen);
  player.Tap(screen->chooseLater).WaitUntil([&] { return !screen->IsShown(); });

  const std::vector<std::pair<std::string, Answer>> answers{
      {"failed", {.error = "Connection refused"}},
      {"without a first card", {.text = R"({"id": 4, "choice2": "Fireball", "level": 2})"}},
      {"unreadable", {.text = "<html>"}},
  };
  for (const auto& [name, answer] : answers) {
    SCOPED_TRACE(name);
    player.web.canned["new_skill_options"] = answer;
    OpenOffer();
    EXPECT_FALSE(Screen());
  }
  EXPECT_TRUE(player.web.SentTo("skill_choose").empty());
}

// At a level-up the title says what happened, and the usual question is not asked under it.
TEST_F(Choices, ALevelUpIsTitledWithoutTheQuestion) {
  seed::Offer(db, player.User().id);
  const Ref<ChooseSkill> screen = player.Find<ChooseSkill>(Search::All);
  ASSERT_TRUE(screen);
  for (const bool levelup : {true, false, true}) {
    SCOPED_TRACE(levelup);
    player.Do([&] {
      screen->SetActive(true);
      screen->StartRoutine(screen->Output(false, std::nullopt, levelup));
    });
    player.WaitUntil([&] { return screen->choices->IsShown(); });
    EXPECT_EQ(player.Sees("Levelup !"), levelup);
    EXPECT_EQ(player.Sees("Which Skill do you want to learn ?"), !levelup);
  }
}

// A mod choice asks its question by the skill's own mastery, as a skill choice does by its first
// card's, and offers no test game.
TEST_F(Choices, AModChoiceAsksByTheMasteryTheSkillHasNow) {
  const Ref<ChooseSkill> screen = player.Find<ChooseSkill>(Search::All);
  ASSERT_TRUE(screen);
  for (const int mastery : {1, 3, 1}) {
    SCOPED_TRACE(mastery);
    player.Do([&] {
      SkillData& record = LoginManager::Instance()->user->equippedSkills.front();
      record.mastery = mastery;
      ModData offer;
      offer.id = 7;
      offer.skill_name = record.skillName;
      offer.choice1 = "cooldown";
      offer.choice2 = "power";
      offer.amount1 = offer.amount2 = 0.1f;
      screen->SetActive(true);
      screen->StartRoutine(screen->Output(false, offer, false));
    });
    player.WaitUntil([&] { return screen->choices->IsShown(); });
    EXPECT_EQ(player.Sees("Which Skill do you want to learn ?"), mastery == 1);
    EXPECT_EQ(player.Sees("Upgrade a Skill"), mastery != 1);
    EXPECT_FALSE(screen->testSkills->IsActive());
  }
}

// A mod costs the same to reroll whatever the skill; skills cost more the higher their first card.
TEST_F(Choices, TheRerollIsPricedByTheKindOfChoice) {
  const Ref<ChooseSkill> screen = player.Find<ChooseSkill>(Search::All);
  ASSERT_TRUE(screen);
  player.web.canned["new_skill_options"] = {
      .text = R"({"id": 4, "choice1": "Fireball", "choice2": "Ice Pike", "choice3": "Blizzard",
                  "mastery_skill_1": 3, "mastery_skill_2": 1, "mastery_skill_3": 1,
                  "level": 2, "is_mastery": false})"};
  ModData mod;
  mod.id = 7;
  mod.choice1 = "cooldown";
  mod.choice2 = "power";
  mod.amount1 = mod.amount2 = 0.1f;
  for (const bool isMod : {true, false}) {
    SCOPED_TRACE(isMod);
    player.Do([&] {
      UserData& account = *LoginManager::Instance()->user;
      account.tharn = 30;
      mod.skill_name = account.equippedSkills.front().skillName;
      screen->SetActive(true);
      screen->StartRoutine(screen->Output(false, isMod ? std::optional(mod) : std::nullopt, false));
    });
    player.WaitUntil([&] { return screen->choices->IsShown(); });
    ASSERT_TRUE(screen->reroll->IsShown());
    EXPECT_EQ(screen->reroll->title->text, isMod ? "Reroll for 2000" : "Reroll for 750");
  }
  // Its first card is no new skill, so there is nothing to learn or test.
  EXPECT_TRUE(player.Sees("Upgrade a Skill"));
  EXPECT_FALSE(screen->testSkills->IsActive());
}

// Comparing shows each upgrade one mastery lower, as the skill is now, however often it is done.
TEST_F(Choices, ComparingWithTodayLowersTheCardsOnceAndPuttingItAwayRestoresThem) {
  seed::Offer(db, player.User().id, server::OfferKind::Upgrade);
  OpenOffer();
  const Ref<ChooseSkill> screen = Screen();
  ASSERT_TRUE(screen && screen->downgrade->IsActive());
  const std::vector<int> offered = Masteries(*screen);
  std::vector<int> lowered = offered;
  for (int& mastery : lowered) --mastery;

  for (int hover = 0; hover < 2; ++hover) {
    player.Hover(screen->downgrade).Wait(0.2f);
    EXPECT_EQ(Masteries(*screen), lowered);
    player.MoveTo({-9, 3}).Wait(0.2f);
    EXPECT_EQ(Masteries(*screen), offered);
  }
}

// The comparison is built from the account's record of the skill, so its own mods count in it, at
// the lowered mastery and at the offered one again.
TEST_F(Choices, ComparingCountsTheSkillsOwnMods) {
  seed::Offer(db, player.User().id, server::OfferKind::Upgrade);
  OpenOffer();
  const Ref<ChooseSkill> screen = Screen();
  ASSERT_TRUE(screen && screen->downgrade->IsActive());
  const Ref<ShowSkillDetails> card = screen->tooltips[0];
  const std::string name = card->skill->Name();
  const int offered = card->skill->trueMastery;
  const auto look = [&] {
    player.Hover(screen->downgrade).Wait(0.2f);
    const float lowered = card->skill->cooldown;
    player.MoveTo({-9, 3}).Wait(0.2f);
    EXPECT_EQ(card->skill->trueMastery, offered);
    return std::pair{lowered, card->skill->cooldown};
  };
  const auto [plainLowered, plainOffered] = look();

  player.Do([&] {
    UserData& user = *LoginManager::Instance()->user;
    for (auto* list : {&user.equippedSkills, &user.inventorySkills}) {
      for (SkillData& record : *list) {
        if (record.skillName != name) continue;
        ModData mod;
        mod.chosen = "cooldown";
        mod.amount = 0.5f;
        mod.skill_name = name;
        record.mods.push_back(mod);
      }
    }
  });
  const auto [moddedLowered, moddedOffered] = look();
  EXPECT_NEAR(moddedLowered, plainLowered / 2, plainLowered * 0.01f);
  EXPECT_NEAR(moddedOffered, plainOffered / 2, plainOffered * 0.01f);
}

// However long the server takes, its answer is read: here, that another offer waits.
TEST_F(Choices, ASlowAnswerStillOpensTheNextOffer) {
  seed::Offer(db, player.User().id);
  seed::Offer(db, player.User().id);
  OpenOffer();
  const Ref<ChooseSkill> screen = Screen();
  ASSERT_TRUE(screen);
  const int first = screen->newSkillChoice->id;
  player.web.delay = 15;
  player.Wait(1).Tap(screen->tooltips[0]);
  player.web.delay = 0;  // for the refresh that follows
  player.WaitUntil([&] { return !screen->httpRunning; }, 20);
  player.WaitUntil([&] { return screen->newSkillChoice && screen->newSkillChoice->id != first; });
  EXPECT_TRUE(screen->IsShown());
}

// A card lights up under a press, not under a pointer that passes over it.
TEST_F(Choices, ACardLightsUpWhenPressedNotWhenPassedOver) {
  seed::Offer(db, player.User().id);
  OpenOffer();
  const Ref<ChooseSkill> screen = Screen();
  ASSERT_TRUE(screen);
  const Ref<ShowSkillDetails> card = screen->tooltips[1];
  player.Wait(1).Hover(card).Wait(0.2f);
  EXPECT_FALSE(card->selectedAnim->IsActive());
  player.web.delay = 1;
  player.Hold(KeyCode::Mouse0);
  EXPECT_TRUE(screen->httpRunning);
  EXPECT_TRUE(card->selectedAnim->IsActive());
  EXPECT_FALSE(screen->tooltips[0]->selectedAnim->IsActive());
  player.Release(KeyCode::Mouse0).WaitUntil([&] { return !screen->IsShown(); });
}

}  // namespace
}  // namespace tharn
