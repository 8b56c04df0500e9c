// How a player of ordinary skill gets on from a new account, game after game: a wary autopilot in
// the fight, the first card of every choice, the better loot worn and the gold spent on mods. Each
// game prints a line, so the curve of the balance table can be read off.
//
// The long round is there on request, with the number of games of each progression:
//   THARN_BALANCE=survivor:30,tharn:30 build/release/bin/game_tests --gtest_filter='Balance.*'
// and "seed:N" among them plays other games than the first seed's.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/lists.h"
#include "base/strings.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/data/cst.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_showdown.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_icon.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "support/game/autopilot.h"
#include "support/game/results_walk.h"
#include "support/seeding.h"

namespace tharn {
namespace {

// What one game left the account with.
struct GameLine {
  int game = 0;
  int level = 0;
  int progress = 0;  // stages cleared, or Tharn levels won so far
  int seconds = 0;
  int gold = 0;
  int health = 0, power = 0, worth = 0, skills = 0;
  std::vector<std::string> unlocks;  // reached in this game
};

std::string Heading(bool isSurvivor) {
  return fmt::format("{:>4} {:>5} {:>6} {:>6} {:>7} {:>6} {:>5} {:>5} {:>6}  {}", "game", "level",
                     isSurvivor ? "stages" : "tharn", "time", "gold", "health", "power", "worth",
                     "skills", "unlocks");
}

std::string Print(const GameLine& line) {
  return fmt::format("{:>4} {:>5} {:>6} {:>3}:{:02} {:>7} {:>6} {:>5} {:>5} {:>6}  {}", line.game,
                     line.level, line.progress, line.seconds / 60, line.seconds % 60, line.gold,
                     line.health, line.power, line.worth, line.skills, Join(line.unlocks, ", "));
}

// The modes and features whose thresholds the account reached, by the table of its progression.
std::vector<std::string> Reached(const UserData& user) {
  std::vector<std::string> reached;
  const auto& table =
      user.is_old_system ? Cst::tharnsThatUnlockSomething : Cst::levelsThatUnlockSomething;
  const int mark = user.is_old_system ? user.tharn : user.level;
  for (const auto& [feature, threshold] : table) {
    if (threshold > 0 && mark >= threshold) reached.push_back(feature);
  }
  for (int heat = 1; heat <= user.heat_completed; ++heat) reached.push_back(Fill("heat {0}", heat));
  for (int token = 1; token <= user.skin_tokens; ++token)
    reached.push_back(Fill("token {0}", token));
  return reached;
}

// What was asked for: the games of each progression, and the seed, as in "survivor:30,seed:7".
std::map<std::string, int> Request() {
  std::map<std::string, int> games;
  const char* request = std::getenv("THARN_BALANCE");
  if (!request) return games;
  for (const std::string& part : Split(request, ',')) {
    const std::vector<std::string> pair = Split(part, ':');
    if (pair.size() == 2) games[pair[0]] = ParseInt(pair[1]).value_or(0);
  }
  return games;
}

class Balance : public testing::Test {
 protected:
  static constexpr float kLongestGame = 3600;

  // Plays that many games in a row and prints a line after each.
  std::vector<GameLine> Play(Gamer& gamer, const std::string& mode, int games) {
    const bool isSurvivor = mode == "survivor";
    fmt::print("{}\n{}\n", mode, Heading(isSurvivor));
    Autopilot pilot(gamer, {.wary = true});
    std::vector<GameLine> lines;
    std::vector<std::string> before = Reached(gamer.User());
    for (int game = 1; game <= games && !HasFailure(); ++game) {
      StageManager& stage = TapIntoBattle(gamer, mode);
      WaitForResults(gamer, kLongestGame);
      const int cleared = Count(stage.stageResults);
      const std::string length = gamer.web.SentTo("end_game").back().Field("game_length");
      WalkToMenu(gamer, [&](const std::string& panel) {
        if (panel == "Loot") WearBetterLoot(gamer);
      });
      SpendGoldOnMods(gamer);
      const UserData& user = gamer.User();
      GameLine& line = lines.emplace_back();
      line.game = game;
      line.level = user.level;
      line.progress = isSurvivor ? cleared : user.tharn;
      line.seconds = ParseInt(length).value_or(0);
      line.gold = user.gold;
      line.health = user.maxHealth + user.maxHealthBonus;
      line.power = user.power;
      for (const Item& item : user.equippedItems) line.worth += item.gear_power;
      line.skills = Count(user.inventorySkills) + Count(user.equippedSkills);
      const std::vector<std::string> now = Reached(user);
      for (const std::string& unlock : now) {
        if (!Contains(before, unlock)) line.unlocks.push_back(unlock);
      }
      before = now;
      fmt::print("{}\n", Print(line));
      std::fflush(stdout);
    }
    return lines;
  }

  // Buys the cheapest next mod among the worn skills, as long as the gold lasts.
  static void SpendGoldOnMods(Gamer& gamer) {
    constexpr int kMostAtOnce = 10;
    for (int bought = 0; bought < kMostAtOnce; ++bought) {
      const ShowPlayer& sheet = *gamer.Find<ShowPlayer>();
      Ref<Skill> cheapest;
      for (const Ref<SkillSlot>& slot : sheet.skillSlots) {
        if (!slot || !slot->skill || Count(slot->skill->dbMods) >= Cst::MAX_SKILLMODS) continue;
        if (!cheapest || slot->skill->ModPrice() < cheapest->ModPrice()) cheapest = slot->skill;
      }
      if (!cheapest || cheapest->ModPrice() > gamer.User().gold) return;
      const Ref<Object> place = Target(cheapest->Name()).In("Body").Matches().at(0);
      gamer.Hover(*place->FindInChildren<SkillIcon>()).Hover(sheet.skillTooltip).Wait(1);
      gamer.Tap(sheet.skillTooltip->buyNewMod);
      gamer.WaitUntil([&] { return static_cast<bool>(gamer.Find<ChooseSkill>()); });
      gamer.Wait(1.5f).Tap(gamer.Find<ChooseSkill>()->tooltips[0]);
      gamer.WaitUntil([&] { return !gamer.Find<ChooseSkill>(); }).Wait(0.5f);
    }
  }

  Gamer& NewTharnCharacter(const std::string& name) {
    return party.NewPlayer(name,
                           {.endow = [this](int id) { seed::Tharns(party.Storage(), id, 0); }});
  }

  Party party{{.seed = static_cast<uint64_t>(Request().contains("seed") ? Request()["seed"] : 1),
               .frame = 1.f / 30}};
};

// The early shape, which a change of the table must keep: the first run gets past its first stage
// and ends long before the last, and the runs bring the character on.
TEST_F(Balance, TheFirstRunsGetPastTheFirstStageButNotToTheEnd) {
  const std::vector<GameLine> lines = Play(party.NewPlayer("Ada"), "survivor", 3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_GE(lines[0].progress, 1);
  for (const GameLine& line : lines)
    EXPECT_LT(line.progress, Cst::LAST_STAGE_SURVIVOR) << line.game;
  EXPECT_GT(lines[2].level, lines[0].level);
  EXPECT_GT(lines[2].health, lines[0].health);
}

TEST_F(Balance, TheFirstTharnLevelsAreWonOneAfterAnother) {
  const std::vector<GameLine> lines = Play(NewTharnCharacter("Ada"), "tharn", 3);
  ASSERT_EQ(lines.size(), 3u);
  for (size_t game = 0; game < lines.size(); ++game) EXPECT_EQ(lines[game].progress, game + 1);
}

TEST_F(Balance, SurvivorOnRequest) {
  const int games = Request()["survivor"];
  if (games == 0) GTEST_SKIP() << "THARN_BALANCE=survivor:N asks for this round";
  const std::vector<GameLine> lines = Play(party.NewPlayer("Ada"), "survivor", games);
  // Thirty games open every mode.
  if (games >= 30) EXPECT_GE(lines.at(29).level, Cst::levelsThatUnlockSomething.At("Draft"));
}

TEST_F(Balance, TharnOnRequest) {
  const int games = Request()["tharn"];
  if (games == 0) GTEST_SKIP() << "THARN_BALANCE=tharn:N asks for this round";
  const std::vector<GameLine> lines = Play(NewTharnCharacter("Ada"), "tharn", games);
  // The first defeats come in the twenties.
  constexpr int kWonInThirtyGames = 25;
  if (games >= 30) EXPECT_GE(lines.at(29).progress, kWonInThirtyGames);
}

}  // namespace
}  // namespace tharn
