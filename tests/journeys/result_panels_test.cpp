// What each of the results' panels shows of a game.
#include "base/lists.h"
#include "engine/text/label.h"
#include "game/battle_ui/result_rows.h"
#include "game/battle_ui/tharn_grades.h"
#include "game/data/cst.h"
#include "game/data/cst_looks.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_showdown.h"
#include "game/units/lifewell.h"
#include "journeys/stage_journey.h"

namespace tharn {
namespace {

using testing::ElementsAre;

// Plays a level through the real journey, stops the results at one panel and compares the texts
// and visibility of its widgets with what the game was given. Most tests prepare storage or alter
// the rewards first, because the answer that ends the battle is what fills the panels; then they
// enter, decide the battle and walk on to the panel by name. The podium and skill tests instead
// take a finished screen and hand its lists their own figures. The widgets are read through the
// stage's endStageScreen, which is looked up once the battle is decided.
class ResultPanels : public StageJourney {
 protected:
  // A won level, its results gone through up to the sheet.
  EndStageScreen& Finished(Gamer& gamer) {
    // The steps depend on each other: the battle has to be entered before it can be decided, and
    // decided before there are results to walk through.
    TapIntoBattle(gamer, "tharn");
    DecideBattle(gamer, true);
    WalkResults(gamer);
    // Hands out the stage's own screen by reference, so a test can call Output on its panels and
    // read the same widgets back.
    return *StageOf(gamer)->endStageScreen;
  }
};

// Name, figure and place of each row, the own one marked "*".
std::vector<std::string> Rows(const BestPlayerList& list) {
  std::vector<std::string> rows;
  // Rows come in the order they are found under listDiv, so comparing the vector checks the
  // sorting as well as the words.
  for (const Ref<UiPlayerInGame>& row : list.listDiv->FindAllInChildren<UiPlayerInGame>()) {
    // The brackets are written even around an empty place: "Cy 500 []" says that no rank is shown.
    // The own row is told by its green name, the one trace of it that the row carries.
    rows.push_back(row->nameTag->text + " " + row->state->text + " [" + row->rankText->text + "]" +
                   (row->nameTag->color == kGreen ? "*" : ""));
  }
  return rows;
}

// Four players cover the cases: Cy and Ada have damage, Bo has healing alone, and Di has neither
// and must appear in neither list.
TEST_F(ResultPanels, APodiumListsOnlyThoseWhoScoredBestFirstWithoutPlaces) {
  Gamer& ada = Champion("Ada", 0);
  EndStageScreen& screen = Finished(ada);
  // Ada's entry carries the account's real id, by which her row can be marked as her own; the
  // others take the ids after it.
  const int me = ada.User().id;
  const std::vector<PlayerStats> players{{.id = me, .damage = 300, .username = "Ada"},
                                         {.id = me + 1, .damage = 0, .heal = 40, .username = "Bo"},
                                         {.id = me + 2, .damage = 500, .username = "Cy"},
                                         {.id = me + 3, .username = "Di"}};
  ada.Do([&] {
    screen.bestDPS->Output(&PlayerStats::damage, players);
    screen.bestHeal->Output(&PlayerStats::heal, players);
  });
  // Given as 300, 0, 500 and unset, the damage list comes out as 500, 300: sorted downwards, with
  // those at zero left out.
  EXPECT_THAT(Rows(*screen.bestDPS), ElementsAre("Cy 500 []", "Ada 300 []*"));
  EXPECT_THAT(Rows(*screen.bestHeal), ElementsAre("Bo 40 []"));

  // Ada alone has healed nothing, so no row would remain, and the panel switches itself off
  // instead of standing empty.
  ada.Do([&] { screen.bestHeal->Output(&PlayerStats::heal, {players[0]}); });
  EXPECT_FALSE(screen.bestHeal->IsActive());
}

// A skip brings the results again, of a level that was not fought: nobody's figures are shown.
TEST_F(ResultPanels, AfterASkipThePodiumHasNoFiguresToShow) {
  Gamer& host = Champion("Host", 0);
  Gamer& guest = Champion("Guest", 0);
  // Two losses at tier 1 are put on record before the battle, so the one lost below is the third.
  // The rows have to be there before the level is played for the skip to follow.
  for (int fail = 0; fail < 2; ++fail) {
    party.Storage().Run(
        "INSERT INTO tharn_results (user_id, tier, result, rating, user_level, all_user_ids, "
        "start, end, skipped, retry) VALUES (?, 1, 0, 0, 1, '', '', '', 0, 0)",
        host.User().id);
  }
  // Rewrites the server's answer on its way to the host so that each player has 100 damage. The
  // first podium then surely has figures, which makes their absence after the skip tell something.
  host.web.tamper["end_game"] = [](Answer& answer) {
    ListUserRewards list = FromJson<ListUserRewards>(answer.text).value();
    for (UserRewards& rewards : list.rewards) {
      for (PlayerStats& player : rewards.players) player.damage = 100;
    }
    answer.text = ToJson(list);
  };
  // The guest joins before the host enters; the host's tap alone takes both into the battle, and
  // the guest merely waits for it.
  party.Join(host, guest);
  TapIntoBattle(host, "tharn");
  WaitForBattle(guest);
  DecideBattle(host, false);

  const EndStageScreen& screen = *StageOf(host)->endStageScreen;
  std::vector<bool> figures;
  // The callback runs while a panel is open, so the podium's visibility is noted at each visit and
  // not after the walk, when it could no longer be told.
  const std::vector<std::string> panels = WalkResults(host, [&](const std::string& panel) {
    if (panel == "Podiums") figures.push_back(screen.bestDPS->IsShown());
  });
  EXPECT_TRUE(screen.tharnSkipped);
  // Two entries mean that the podium was visited twice: first for the lost level, with figures,
  // then for the skipped one, without. A missing or extra visit fails too.
  EXPECT_THAT(figures, ElementsAre(true, false));
  EXPECT_EQ(panels.back(), "Summary");
}

// The skip was no game of its own: the map marks the level cleared as the account now records
// it, with neither ranking nor grades.
TEST_F(ResultPanels, TheMapAfterASkipShowsTheLevelAsRecorded) {
  Gamer& ada = Weakling("Ada", 0);
  // As above, two recorded losses come before the one played, so that the walk through the results
  // includes a skip.
  for (int fail = 0; fail < 2; ++fail) {
    party.Storage().Run(
        "INSERT INTO tharn_results (user_id, tier, result, rating, user_level, all_user_ids, "
        "start, end, skipped, retry) VALUES (?, 1, 0, 0, 1, '', '', '', 0, 0)",
        ada.User().id);
  }
  TapIntoBattle(ada, "tharn");
  DecideBattle(ada, false);
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  std::vector<std::string> seen;
  // The map comes up more than once. Each visit overwrites the texts seen before, so what remains
  // at the end is the map after the skip.
  WalkResults(ada, [&](const std::string& panel) {
    if (panel != "Map") return;
    const StageOutput& cell = *screen.stageOutputs.at(0);
    // The texts are copied while the map is open, as later panels may change the labels.
    seen = {cell.result->text, screen.mapTitle->text, screen.mapDesc1->text,
            screen.mapDesc2->text, screen.mapDesc3->text};
    EXPECT_TRUE(cell.reveal->IsActive());
  });
  ASSERT_TRUE(screen.tharnSkipped);
  // The seeded losses have result 0 and so do not match; what is sought is the cleared entry for
  // tier 1 that the account holds after the skip.
  const TharnResult* recorded = FindIf(ada.User().tharnResults, [](const TharnResult& result) {
    return result.tier == 1 && result.result == 1;
  });
  // FindIf gives a pointer that is null without a match, so this has to stop the test before the
  // rating is read through it.
  ASSERT_TRUE(recorded);
  const std::string rating = Fill("<color={0}>{1}%</color>",
                                  MedalColor(recorded->rating, Texts::Instance()), recorded->rating);
  // The cell shows the recorded rating in its medal colour, as a rating of 70 would read 70%
  // inside the colour tag. The four empty strings are the title and the three description lines.
  EXPECT_THAT(seen, ElementsAre(rating, "", "", "", ""));
}

// A hardcore character that falls cannot try again: its one way on leads back to the menu.
TEST_F(ResultPanels, AHardcoreDeathOffersOnlyTheWayBackToTheMenu) {
  Gamer& ada = Champion("Ada", 3);
  // The flag is written straight to storage, so the account is refreshed before the battle to take
  // it up.
  party.Storage().Run("UPDATE characters SET hardcore = 1 WHERE id = ?", ada.User().id);
  TapIntoBattle(ada.Refresh(), "tharn");
  DecideBattle(ada, false);
  ASSERT_EQ(WalkResultsTo(ada, "Skip offer").back(), "Skip offer");
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  const Texts& texts = Texts::Instance();
  // The dialog that would offer a skip tells of the death instead, and the button that would try
  // again is relabelled to abandon.
  EXPECT_EQ(screen.skipTharnDialog->text, texts.youDied);
  EXPECT_FALSE(screen.skipTharn->IsShown());
  EXPECT_EQ(screen.keepTrying->title->text, "Abandon");
  // The label alone would not prove where the button leads, so it is tapped and the menu awaited.
  ada.Tap(screen.keepTrying);
  ada.WaitForMenu();
}

// Two levels gained: the bar fills from where the account stood before, once for each level, and
// stops within the new one.
TEST_F(ResultPanels, TheExperienceBarCountsUpThroughEachLevelGained) {
  Gamer& ada = Champion("Ada", 0);
  seed::Level(party.Storage(), ada.User().id, 6);
  // The gains are set in the rewards themselves, so the number of levels to count through does not
  // hang on how much experience a won level gives.
  ChangeRewards(ada, [](UserRewards& rewards) {
    rewards.xp = 500;
    rewards.levelup = 2;
  });
  TapIntoBattle(ada.Refresh(), "tharn");
  DecideBattle(ada, true);
  WalkResultsTo(ada, "Loot");
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  const Lifewell& bar = *screen.xpBar;
  EXPECT_EQ(screen.showXP->text, "+500 XP");

  const UserData& account = ada.User();
  const std::string level = ada.Do([] { return Texts::Instance().level; });
  const auto levelText = [&](int reached) { return Fill("{0} {1}", level, reached); };
  std::vector<std::string> levels;
  // Watches the label while the bar runs and notes a text only when it differs from the last, so
  // many looks at the same level leave one entry. It ends when both the label and the bar have
  // arrived, since the label reaches the last level before the bar has finished filling.
  ada.WaitUntil([&] {
    if (levels.empty() || levels.back() != screen.showLevel->text) {
      levels.push_back(screen.showLevel->text);
    }
    return levels.back() == levelText(account.level) &&
           bar.CurrentHealth == static_cast<float>(account.XPInCurrentLevel());
  });
  // An account now at level 8 would have to show 6, 7 and 8 in turn; a level passed over or shown
  // twice breaks the match.
  EXPECT_THAT(levels, ElementsAre(levelText(account.level - 2), levelText(account.level - 1),
                                  levelText(account.level)));
  // The full bar is the distance between two thresholds, not the total experience: thresholds of
  // 1000 and 1400 would give a maximum of 400.
  EXPECT_EQ(bar.MaximumHealth, static_cast<float>(UserData::XPToReachLevel(account.level + 1) -
                                                  UserData::XPToReachLevel(account.level)));
}

// Selling all is offered for two ordinary loots or more; a lone loot is shown at once. An egg or a
// potion among them is remarked on.
TEST_F(ResultPanels, TheLootPanelSuitsWhatWasFound) {
  struct Case {
    std::vector<const char*> slots;
    bool sellAll, shownAtOnce;
    // A pointer to a member names the text without needing the Texts instance, which is looked up
    // only when the line is compared.
    std::string Texts::* dialog;  // none: the line is hidden
  };
  // The artifact and the pet each turn a pair of loots into one that cannot be sold at once, while
  // the lone potion shows that being shown at once and being remarked on go together.
  const Case cases[] = {{{"helm"}, false, true, nullptr},
                        {{"helm", "boots"}, true, false, nullptr},
                        {{"helm", "artifact"}, false, false, nullptr},
                        {{"helm", "pet"}, false, false, &Texts::amazingYouFoundEgg},
                        {{"Skill Reset Potion"}, false, true, &Texts::haveAPotion}};
  for (const Case& test : cases) {
    // The index comes from the address of the case within the array, giving Ada0 to Ada4. This
    // needs the loop variable to stay a reference; a copy would have an unrelated address.
    const std::string name = Fill("Ada{0}", &test - cases);
    SCOPED_TRACE(name);
    Gamer& ada = Champion(name, 0);
    std::vector<Item> loots;
    for (const char* slot : test.slots) {
      // The loot is seeded as ordinary equipment and its slot then changed in this list, which is
      // what the rewards carry. The reference is used before the next emplace_back, which may move
      // the items.
      Item& loot = loots.emplace_back(seed::Equipment(party.Storage(), ada.User().main_id));
      loot.slot = slot;
    }
    ChangeRewards(ada, [&](UserRewards& rewards) {
      rewards.loots = loots;
      rewards.gold = 0;  // which would bring a word on mods
    });
    TapIntoBattle(ada, "tharn");
    DecideBattle(ada, true);
    WalkResultsTo(ada, "Loot");
    const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
    EXPECT_EQ(screen.sellAll->IsShown(), test.sellAll);
    EXPECT_EQ(screen.itemShowdown->IsShown(), test.shownAtOnce);
    EXPECT_EQ(screen.lootDialog->IsShown(), test.dialog != nullptr);
    // Compared with the spaces at the ends trimmed off, as the label holds the text that way.
    if (test.dialog) EXPECT_EQ(screen.lootDialog->text, Trim(Texts::Instance().*test.dialog));
    party.Quit(ada);
  }
}

// An egg that hatches says so at once, and what came out of it only once it has hatched; until
// then the panel cannot be closed.
TEST_F(ResultPanels, AHatchedEggTellsItsTierOnlyOnceItHasHatched) {
  Gamer& ada = Champion("Ada", 0);
  // The egg is stored first and its gains are set on the local copy, which then goes into the
  // rewards as the news of this game.
  PetData egg = seed::Pet(party.Storage(), ada.User().main_id, "Medusa", 1, 0);
  egg.levelup = 1;
  egg.xp_gained = 40;
  ChangeRewards(ada, [&](UserRewards& rewards) { rewards.pets = {egg}; });
  TapIntoBattle(ada.Refresh(), "tharn");
  DecideBattle(ada, true);
  ASSERT_EQ(WalkResultsTo(ada, "Pets").back(), "Pets");
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  const Texts& texts = Texts::Instance();
  EXPECT_EQ(screen.petsDialog->text, Trim(Fill(texts.hasHatched, "Medusa")));
  EXPECT_TRUE(screen.hatchedEgg->IsShown());
  // Checked at once on arrival, while the hatching still runs; the same button is what the wait
  // below takes as its end.
  EXPECT_FALSE(screen.buttonOk4->IsShown());

  ada.WaitUntil([&] { return screen.buttonOk4->IsShown(); });
  // The tier is named only now, in a text that replaces the first one, and the egg's picture has
  // gone.
  EXPECT_EQ(screen.petsDialog->text, Trim(Fill(texts.itsATierX, egg.tier, "Medusa")));
  EXPECT_FALSE(screen.hatchedEgg->IsShown());
}

// An achievement reached several times is listed once, at its best count, against its goal.
TEST_F(ResultPanels, EachAchievementIsListedOnceAtItsBest) {
  const std::string many = "5 Enemies hit in 1 Hit", far = "Max Range Projectile Hit";
  Gamer& ada = Champion("Ada", 0);
  // The same title comes with 2, 5 and 5. The higher count replaces the lower, and on a tie the
  // earlier description stays, so "best" is expected and "again" is not.
  ChangeRewards(ada, [&](UserRewards& rewards) {
    rewards.quests = {{many, "first", 2},
                      {far, "far", 1},
                      {many, "best", 5},
                      {many, "again", 5},
                      {"Unheard of", "odd", 3}};
  });
  TapIntoBattle(ada, "tharn");
  DecideBattle(ada, true);
  ASSERT_EQ(WalkResultsTo(ada, "Achievements").back(), "Achievements");
  std::vector<std::string> rows;
  for (const Ref<Achievement>& row :
       StageOf(ada)->endStageScreen->achievementListZone->FindAllInChildren<Achievement>()) {
    rows.push_back(row->title->text + " | " + row->description->text + " | " + row->number->text);
  }
  // Find gives a pointer that is followed unchecked, so this may be asked only for titles in the
  // table. "Unheard of" is not among them, and its row is expected without a goal.
  const auto goal = [](const std::string& title) { return *Cst::ACHIEVEMENTS_MAX_NUM.Find(title); };
  // Rows keep the order in which their titles first came, although the entry shown for the first
  // title was not its first.
  EXPECT_THAT(rows, ElementsAre(Fill("{0} | best | <color=#7BEC87>5</color>/{1}", many, goal(many)),
                                Fill("{0} | far | <color=#7BEC87>1</color>/{1}", far, goal(far)),
                                "Unheard of | odd | <color=#7BEC87>3</color>"));
}

// One star for each gained, and the fireworks over them begin a moment after the panel opens.
TEST_F(ResultPanels, TheStarsComeWithFireworksThatBeginAMomentLater) {
  Gamer& ada = Champion("Ada", 0);
  ChangeRewards(ada, [](UserRewards& rewards) { rewards.gainedStars = 3; });
  TapIntoBattle(ada, "tharn");
  DecideBattle(ada, true);
  ASSERT_EQ(WalkResultsTo(ada, "Stars").back(), "Stars");
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  // The stars are there on arrival and the fireworks are not; both are looked at before any
  // waiting, or the delay could not be seen.
  EXPECT_EQ(screen.starZone->Children().size(), 3u);
  EXPECT_TRUE(screen.fireworksZone2->Children().empty());
  ada.WaitUntil([&] { return !screen.fireworksZone2->Children().empty(); }, 1.2f);
}

// The figures are chosen so that each wording comes up once: damage with healing, a block, added
// healing, and help from a skill the player does not have.
TEST_F(ResultPanels, TheSkillStatisticsWordWhatEachSkillDid) {
  Gamer& ada = Champion("Ada", 0);
  EndStageScreen& screen = Finished(ada);
  const std::vector<SkillData> skills{{.mastery = 2, .skillName = "Slash", .mainType = "physical"},
                                      {.mastery = 1, .skillName = "Heal", .mainType = "heal"},
                                      {.mastery = 3, .skillName = "Shield", .mainType = "buff"},
                                      {.mastery = 1, .skillName = "Fireball", .mainType = "fire"}};
  OrderedMap<std::string, int> damage, help;
  // An entry of zero is not the same as none: Slash is in the damage map and still gets no row, as
  // it did nothing.
  damage.Ensure("Slash") = 0;
  damage.Ensure("Heal") = 300;
  help.Ensure("Heal") = 120;
  help.Ensure("Shield") = 80;
  help.Ensure("Fireball") = 10;
  help.Ensure("Aura of Light") = 45;  // from another player's skill

  std::vector<std::string> rows;
  ada.Do([&] {
    // The tally joins the player's skills with both maps, and its outcome goes straight into the
    // list, whose rows are read in the same step.
    screen.bestSkillsList->Output(TallySkills(skills, damage, help));
    for (const Ref<UiSkillOutput>& row :
         screen.bestSkillsList->listDiv->FindAllInChildren<UiSkillOutput>()) {
      rows.push_back(row->title->text + " | " + row->result->text);
    }
  });
  const Texts& texts = Texts::Instance();
  // Builds the expected title, coloured by the skill's mastery: Heal with mastery 1 takes
  // MASTERY_COLOR[1].
  const auto title = [&](int mastery, const char* skill) {
    return Fill("<color={0}>{1}</color>", Cst::MASTERY_COLOR[mastery], texts.skillTitle(skill));
  };
  // The main type picks the words for help: 80 from a buff reads as Blocked, while 10 from a fire
  // skill reads as +10 Heal. Aura of Light is in no skill of the player, so its 45 comes last,
  // under Outside Help.
  EXPECT_THAT(rows, ElementsAre(title(1, "Heal") + " | <b><color=orange>300</color></b> Damage\n"
                                                   "<b><color=green>120</color></b> Heal",
                                title(3, "Shield") + " | <b><color=green>80</color></b> Blocked",
                                title(1, "Fireball") + " | <b><color=green>+10</color></b> Heal",
                                "<color=white>Outside Help</color> | "
                                "<b><color=green>45</color></b> Heal"));

  // The list keeps its place on the sheet when no skill did anything.
  ada.Do([&] { screen.bestSkillsList->Output({}); });
  // Unlike the podium lists, which switch themselves off when empty.
  EXPECT_TRUE(screen.bestSkillsList->IsShown());
}

}  // namespace
}  // namespace tharn
