// The map that opens the results: the act of a Tharn level, or the stages of a survivor run.

#include <algorithm>

#include "base/lists.h"
#include "base/maths.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/result_rows.h"
#include "game/battle_ui/tharn_grades.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/sheet/rank.h"
#include "game/stage/stage_manager.h"

namespace tharn {
namespace {

constexpr int kBossStages[] = {5, 11, 17};
constexpr float kLargestTrackScale = 1.3f;

struct Leader {
  std::string name;
  int tier = 1;
};

// The enemy that a level is known by.
Leader LeaderOf(const Tharn& level) {
  if (!level.guardians.empty()) {
    const auto& [name, tier] = *level.guardians.front().begin();
    return {name, tier};
  }
  return {level.demons.begin()->first};
}

// Neither list may be empty: the first output is used directly, and the number of cells is a
// divisor. Cells beyond the number of outputs are not shown.
void ShowCells(const std::vector<Ref<StageOutput>>& outputs, const std::vector<StageCell>& cells) {
  // A short track is drawn larger.
  const float scale = static_cast<float>(Count(outputs)) / static_cast<float>(Count(cells));
  // With 18 outputs, 15 cells give a scale of 1.2, while 10 cells give 1.8, cut to 1.3. The scale
  // is set on the first output's parent, so outputs must share that parent to grow together.
  outputs.front()->Self().Parent()->SetLocalScale(Clamp(scale, 1, kLargestTrackScale));
  for (int i = 0; i < Count(outputs); ++i) {
    if (i < Count(cells)) {
      outputs[i]->Output(cells[i]);
    } else {
      outputs[i]->SetActive(false);
    }
  }
}

}  // namespace

void EndStageScreen::OutputActMap() {
  const Texts& texts = Texts::Instance();
  const TharnDetails& details = userRewards.tharnDetails;
  // The branches below fill only some of these lines, and a skipped Tharn fills none, so old text
  // has to go first.
  for (const Ref<Label>& line : {mapTitle, mapDesc1, mapDesc2, mapDesc3}) Say(*line, {});

  // The last Tharn is tested before the skip, so it gets the act's ending either way.
  if (stageManager->tier == Cst::LAST_THARN) {
    OutputActEnd();
  } else if (!tharnSkipped) {
    Say(*mapTitle, RankingLine(details, Account().tharnRanking, texts));
    if (IsFirstSuccess(details)) {
      Say(*mapDesc1, Fill(texts.podiumsDialog2TharnFirst, Rng().Pick(texts.congratsDialog)));
    } else {
      Say(*mapDesc1, AttemptsLine(details, texts));
      Say(*mapDesc2, TimeLine(details, texts));
      Say(*mapDesc3, HealthLine(details, texts));
    }
  }
  OutputActTrack();
}

void EndStageScreen::OutputActEnd() {
  const Texts& texts = Texts::Instance();
  const UserData& account = Account();
  const Rank rank = RankAndStar(account.pve_elo, texts);
  const int rating = ActScore(account.total_tharn_rating);

  const std::string ranking = RankingLine(userRewards.tharnDetails, account.tharnRanking, texts);
  // The ranking goes below the congratulations after a blank line, and that gap is left out when
  // there is no ranking.
  Say(*mapTitle, Fill("<color=purple>{0}</color>", texts.congratsActI) +
                     (ranking.empty() ? "" : "\n\n" + ranking));
  Say(*mapDesc1, Fill(texts.congratsActIDesc, MedalColor(rating, texts), rating,
                      Fill("<color={0}>{1}</color>", Cst::MASTERY_COLOR[rank.rankIndex], rank.name),
                      rank.stars));
  StartFireworks(*fireworksZone);
}

void EndStageScreen::OutputActTrack() {
  const SkinLoader& assets = SkinLoader::Instance();
  const int played = stageManager->tier;
  const Act act = ActOf(played);

  std::vector<StageCell> cells;
  for (int tier = act.first; tier <= act.boss; ++tier) {
    const Leader leader = LeaderOf(*assets.tharns.Level(tier));
    StageCell& cell = cells.emplace_back();
    // One plus for each tier above the first: tier 1 gives none, tier 3 gives "++". The floor at 0
    // matters because a negative length would turn into a huge unsigned one.
    cell.tier = std::string(std::max(leader.tier - 1, 0), '+');
    cell.enemyIcon = assets.Front(leader.name);
    cell.isBoss = tier == act.boss;

    // Only an account result with outcome 1 for this very tier counts as a win; other recorded
    // outcomes leave the cell uncleared.
    const TharnResult* win = FindIf(Account().tharnResults, [&](const TharnResult& result) {
      return result.tier == tier && result.result == 1;
    });
    if (win) {
      cell.cleared = true;
      cell.isCurrent = tier == played;
      cell.result = Fill("<color={0}>{1}%</color>", MedalColor(win->rating, Texts::Instance()),
                         cell.isCurrent ? userRewards.tharnDetails.rating : win->rating);
    } else {
      // Say tier 4 was just played and the boss at 6 is not beaten: 5 is next, and 6 is unknown
      // but carries its leader's name. Once 5 has been played, the boss is next and no longer
      // unknown.
      cell.next = tier == played + 1;
      cell.unknown = cell.isBoss && !cell.next;
      if (cell.isBoss) cell.name = leader.name;
    }
  }
  ShowCells(stageOutputs, cells);
}

void EndStageScreen::OutputRunMap() {
  const Texts& texts = Texts::Instance();
  const StageManager& stage = *stageManager;
  const UserRewards& rewards = userRewards;
  const std::string bestTime = Fill(
      texts.yourBest,
      Fill("<b><color=green>{0}</color></b>", Tools::SecondsToMinutes(rewards.bestSurvivorTime)),
      Fill("<b><color=yellow>{0}</color></b>", rewards.survivorRanking));
  for (const Ref<Label>& line : {mapDesc1, mapDesc2, mapDesc3}) Say(*line, {});
  // A personal best claims the second line in both branches. The total time of a completed run
  // uses the same line, and so is written only when there was no best.
  if (rewards.wasBestSurvivor) Say(*mapDesc2, bestTime);

  // survivor_stage is one ahead of the last finished stage. A value past the limit means a
  // completed run, and in the other branch a value of 8 is reported as 7 finished.
  if (stage.survivor_stage > Cst::LAST_STAGE_SURVIVOR) {
    // The tier counts from 0 and is shown from 1.
    Say(*mapTitle, Fill("<color=purple>{0}</color> ({1} {2})", texts.congratsActI, texts.difficulty,
                        stage.survivor_tier + 1));
    if (rewards.unlockedHeat) Say(*mapDesc1, Fill(texts.youUnlocked, Account().heat_completed + 1));
    if (!rewards.wasBestSurvivor) {
      const std::string time = Tools::SecondsToMinutes(stage.stageResults.back().totalTime);
      Say(*mapDesc2, Fill(texts.totalTime, "<b>" + time + "</b>"));
    }
    if (rewards.betterLootsTimeBonus > 0) {
      // The bonus is stored as a fraction, so 0.125 reads as 12.5%.
      Say(*mapDesc3, Fill("{0} +<color=green>{1}</color>%", texts.betterLoots,
                          RoundTo(rewards.betterLootsTimeBonus * 100, 1)));
    }
    StartFireworks(*fireworksZone);
  } else {
    Say(*mapTitle, Fill(texts.finishedStage, stage.survivor_stage - 1, Cst::LAST_STAGE_SURVIVOR));
    if (rewards.wasBestSurvivor) {
      Say(*mapDesc1, Fill("<color=green><b>{0}</b></color>", texts.newPersonalBest));
    }
  }
  OutputRunTrack();
}

void EndStageScreen::OutputRunTrack() {
  std::vector<StageCell> cells;
  for (const StageResultData& result : stageManager->stageResults) {
    const auto* guardians = stageManager->stageGuardians.Find(result.stage);
    // A stage can have no guardian entry or an empty one; both leave the cell without an enemy
    // icon.
    const bool hasGuardian = guardians && !guardians->empty();
    cells.push_back(
        {.result = Fill("<color=green>{0}</color>", Tools::SecondsToMinutes(result.thisTime)),
         .enemyIcon = hasGuardian ? SkinLoader::Instance().Front(guardians->front()) : nullptr,
         .cleared = true,
         .isCurrent = true,
         .isBoss = Contains(kBossStages, result.stage)});
  }
  while (Count(cells) < Cst::LAST_STAGE_SURVIVOR) {
    // The number of cells so far is the index of the new one, and stages count from 1. After four
    // recorded stages the first blank cell is stage 5, which is a boss stage.
    cells.push_back({.isBoss = Contains(kBossStages, Count(cells) + 1)});
  }
  ShowCells(stageOutputs, cells);
}

}  // namespace tharn
