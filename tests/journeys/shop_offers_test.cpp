// What the shop does not sell, bought beside the sheet after a game, against the real server.
#include <gmock/gmock.h>

#include <algorithm>

#include "base/strings.h"
#include "engine/text/label.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/data/prices.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_in_shop.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "support/game/party.h"
#include "support/game/results_walk.h"
#include "support/seeding.h"

namespace tharn {
namespace {

// Plays a game of that mode, won, and goes through the results up to the sheet.
EndStageScreen& ToSummary(Gamer& player, const std::string& mode) {
  TapIntoBattle(player, mode);
  DecideBattle(player, true);
  WalkResults(player);
  return *player.Find<EndStageScreen>();
}

void Buy(Gamer& player, const std::string& offer, int price) {
  const Texts& texts = Texts::Instance();
  player.Tap(Target(WithThousands(price, {})).In(offer))
      .WaitFor(Fill(texts.buyItemWithGold, texts.shopTitle[offer], WithThousands(price, {})))
      .Tap(texts.confirm);
}

int MasteryOf(const UserData& user, const std::string& skill) {
  const auto found = std::ranges::find(user.equippedSkills, skill, &SkillData::skillName);
  return found == user.equippedSkills.end() ? 0 : found->mastery;
}

TEST(ShopOffers, AnotherBuildIsBoughtOnceAndCanBeSwitchedToAtOnce) {
  Party party;
  server::Database& db = party.Storage();
  const int price = Prices::AlternateBuild(1);
  Gamer& player = party.NewPlayer("Isolde", {.endow = [&](int id) {
                                    seed::Tharns(db, id, 6);
                                    seed::Gold(db, id, price * 3 / 4);
                                  }});
  EndStageScreen& screen = ToSummary(player, "tharn");
  EXPECT_TRUE(screen.showAlternateBuild->IsShown());
  // The upgrade waits for the end of the table.
  EXPECT_FALSE(screen.showIncentiveMastery->IsShown());
  EXPECT_EQ(screen.showAlternateBuild->alternateBuildNumber->text, "2");

  // Shown before it can be paid, and bought once the gold has come, as from a sale.
  const Target buy = Target(WithThousands(price, {})).In("Alternate Build");
  EXPECT_FALSE(player.CanTap(buy));
  // Enough for two, so that a second one would show.
  seed::Gold(db, player.User().main_id, price * 4);
  player.Refresh().WaitToTap(buy);
  const int gold = player.User().gold;
  Buy(player, "Alternate Build", price);
  player.WaitUntil([&] { return player.User().number_of_builds == 2; }).Wait(0.5f);
  EXPECT_EQ(player.User().gold, gold - price);
  EXPECT_FALSE(screen.showAlternateBuild->IsShown());
  EXPECT_TRUE(screen.showPlayer->switchBuildsExplanation->IsShown());

  // The sheet beside it has the new build at once, and it comes with the starting skills.
  player.Tap(screen.showPlayer->selectBuildButtons[1]);
  player.WaitUntil([&] { return player.User().current_build == 2; });
  EXPECT_EQ(player.User().number_of_builds, 2);
  EXPECT_FALSE(player.User().equippedSkills.empty());
  EXPECT_EQ(player.User().gold, gold - price);
}

TEST(ShopOffers, ABoughtUpgradeIsChosenOnTheResultsAndPaidOnce) {
  Party party;
  Gamer& player = party.NewPlayer("Isolde", {.endow = [&](int id) {
                                    seed::Veteran(party.Storage(), id);
                                    seed::Gold(party.Storage(), id, 5'000);
                                  }});
  EndStageScreen& screen = ToSummary(player, "survivor");
  EXPECT_TRUE(screen.showIncentiveMastery->IsShown());
  // A character of levels has a single build.
  EXPECT_FALSE(screen.showAlternateBuild->IsShown());

  const int gold = player.User().gold;
  Buy(player, "Mastery", Prices::Mastery(0));
  ChooseSkill& choice = *screen.chooseSkill;
  player.WaitUntil(
      [&] { return choice.choices->IsShown() && !choice.httpRunning && choice.newSkillChoice; });
  EXPECT_TRUE(choice.newSkillChoice->is_mastery);
  EXPECT_FALSE(screen.showIncentiveMastery->IsShown());
  EXPECT_EQ(player.User().masteries_bought, 1);
  EXPECT_EQ(player.User().gold, gold - Prices::Mastery(0));

  const std::string skill = choice.newSkillChoice->choice1;
  const int mastery = MasteryOf(player.User(), skill);
  player.WaitToTap(choice.tooltips.front()).Tap(choice.tooltips.front());
  player.WaitUntil([&] { return MasteryOf(player.User(), skill) == mastery + 1; });
  EXPECT_EQ(player.User().gold, gold - Prices::Mastery(0));
}

}  // namespace
}  // namespace tharn
