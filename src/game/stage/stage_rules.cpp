/*
 * Turns modes, ratings, player counts and stage numbers into maps, demon waves, guardians and
 * tiers. Nothing is remembered between calls: random draws come from the Random passed in, and
 * what a run has done so far arrives as arguments. In a survivor run, StageManager records the
 * guardians picked here and hands them back as `earlier`, and the demon reduction it stores for a
 * stage returns as `reduce`. The wave functions share one draw of kind and worth, then scale the
 * count in their own way.
 */
#include "game/stage/stage_rules.h"

#include <algorithm>
#include <array>

#include "base/lists.h"
#include "base/maths.h"
#include "base/random.h"
#include "game/data/cst.h"
#include "game/data/survivor_stages.h"
#include "game/data/user_data.h"

namespace tharn {
namespace {

// One of the first `kinds` demon kinds, and how many of it are worth one scorpion.
DemonWave PickKind(int kinds, Random& random) {
  const auto& [kind, worth] = *std::next(Cst::DEMONS_NUM_MOD.begin(), random.Int(0, kinds));
  return {kind, worth};
}

// Needs startTharns in ascending order, beginning at 1 or lower. With starts 1, 10 and 20, level
// 10 finds 20 as the first greater start, and one step back gives the second lair.
std::string_view LairOfLevel(int level) {
  const auto next = std::ranges::upper_bound(Cst::startTharns, std::max(level, 1));
  return Cst::lairs.at(next - Cst::startTharns.begin() - 1);
}

}  // namespace

std::string ChooseMap(std::string_view mode, const UserData& user, Random& random) {
  if (mode == "world") return "world";
  if (mode == "survivor") return "night";
  if (!user.is_old_system || user.tharn >= Cst::LAST_THARN) {
    return std::string(random.Pick(Cst::maps));
  }
  const std::string_view lair = LairOfLevel(user.tharn + 1);
  if (lair == "Laminex" || lair == "Phlegyas") return "night";
  if (lair == "Glacius" || lair == "Scutarius") return "ice";
  return "fire";
}

int PreGameSeconds(int availablePlayers) {
  return availablePlayers <= 0 ? 5 : availablePlayers <= 4 ? 40 : 30;
}

// `weights` must not be empty, and the result refers into it, so it must outlive the use of the
// name.
const std::string& PickByWeight(const OrderedMap<std::string, float>& weights, Random& random) {
  float total = 0;
  for (const auto& entry : weights) total += entry.second;
  const float roll = random.Float(0, total);
  float sum = 0;
  for (const auto& [name, weight] : weights) {
    sum += weight;
    // The strict comparison keeps an entry of weight zero from being chosen, even on a roll of 0.
    if (sum > roll) return name;
  }
  // Reached when float rounding leaves the roll no smaller than the final sum.
  return std::prev(weights.end())->first;
}

// Gives 1 about nine times in ten, 2 in about 9% of calls and 3 in about 1%.
int DemonEliteRandom(Random& random) {
  if (random.Int(0, 100) >= 10) return 1;
  return random.Int(0, 100) < 10 ? 3 : 2;
}

DemonWave WaitingWave(Random& random) {
  const auto [kind, worth] = PickKind(3, random);
  return {kind, worth + RoundToInt(1.5f * worth)};
}

DemonWave WorldWave(int players, Random& random) {
  const auto [kind, worth] = PickKind(4, random);
  return {kind, worth + RoundToInt(players / 2.4f * 2 * worth)};
}

// Kinds widen from two up to stage 4, to three at stage 5 and four from stage 6. For worth 5,
// three players and 12 waves so far, size is 10 + 5 + 6 = 21; a `reduce` of 2 makes it 11. Growth
// by waves stops at 55.
DemonWave SurvivorWave(int stage, int wavesSoFar, int players, float reduce, Random& random) {
  const auto [kind, worth] = PickKind(Clamp(stage - 2, 2, 4), random);
  const int size = 2 * worth + RoundToInt((players - 1) * 0.5f * worth) +
                   worth * std::min(wavesSoFar, 55) / 10;
  return {kind, CeilToInt(size / reduce)};
}

bool KeepsWaitingDemons(int averageElo, int players) {
  return averageElo >= (players <= 1 ? 1000 : players == 2 ? 600 : 300);
}

std::string PickGuardian(const std::vector<std::string>& candidates, Random& random) {
  if (candidates.empty()) return "Cerberus";
  std::vector<std::string> drawn = candidates;
  if (random.Int(0, 2) == 1) std::erase(drawn, "Glacius");
  if (random.Int(0, 3) != 0) std::erase(drawn, "Luci");
  // Both rare names may have been struck out, as with Luci as sole candidate; the full list then
  // decides.
  return drawn.empty() ? random.Pick(candidates) : random.Pick(drawn);
}

int CompetitiveTier(std::string_view guardian, int averageElo, bool oldSystem) {
  if (guardian == "Glacius") return 1 + averageElo / Cst::GLACIUS_UPGRADE_EACH_X_ELO;
  if (guardian == "Luci") return 1 + averageElo / Cst::LUCI_UPGRADE_EACH_X_ELO;

  // With their base tiers, in the order in which a rising rating promotes them, one every 20 points.
  static const GuardianGroup oldLadder{{"Phlegyas", 4},  {"Medusa", 4},  {"Nimrod", 4},  {"Minos", 3},
                                       {"Scutarius", 3}, {"Laminex", 2}, {"Cerberus", 5}};
  static const GuardianGroup newLadder{{"Cerberus", 2}, {"Phlegyas", 2},  {"Medusa", 2}, {"Nimrod", 2},
                                       {"Minos", 1},    {"Scutarius", 1}, {"Laminex", 1}};
  const GuardianGroup& ladder = oldSystem ? oldLadder : newLadder;
  // Each place down the ladder delays promotion by 20 points, and a full round takes 140. Medusa
  // on the new ladder at 300 has 300 - 40 - 40 = 220 earned, 220 / 140 rounds up to 2, and the
  // tier is 2 + 2 = 4.
  const float earned = averageElo - 20 * IndexOf(ladder.Keys(), guardian) - 40;
  return ladder.Get(guardian, 1) + std::max(0, CeilToInt(earned / (20 * Count(ladder))));
}

GuardianGroup::Entry PickWorldGuardian(Random& random) {
  OrderedMap<std::string, float> weights;
  for (const std::string_view name : Cst::ALL_GUARDIANS) weights.Set(std::string(name), 1);
  weights.Remove("Vulpyro");
  weights.Set("Luci", 0.3f);
  weights.Set("Glacius", 0.5f);
  const std::string& name = PickByWeight(weights, random);
  return {name, random.Int(1, Contains(Cst::BOSSES, name) ? Cst::WORLD_BOSS_TIERS
                                                           : Cst::WORLD_GUARDIAN_TIERS)};
}

SurvivorDemons DemonsDuringStage(int stage) { return SurvivorStageNumber(stage).demons; }

GuardianGroup PickSurvivorGuardians(int stage,
                                    const OrderedMap<int, std::vector<std::string>>& earlier,
                                    Random& random) {
  const SurvivorStage& plan = SurvivorStageNumber(stage);
  // A stage already recorded gets the same guardians again, with tiers looked up afresh from the
  // plan.
  if (earlier.Contains(stage)) {
    GuardianGroup again;
    for (const std::string& name : earlier.At(stage)) {
      again.Set(name, plan.always.Get(name, plan.pool.Get(name, 1)));
    }
    return again;
  }
  std::vector<std::string> names = plan.pool.Keys();
  // Only the pool is thinned by past stages; the guardians in `always` come regardless.
  for (const int past : plan.notFromStages) {
    for (const std::string& name : earlier.Get(past)) std::erase(names, name);
  }
  GuardianGroup chosen = plan.always;
  for (int i = 0; i < plan.picks && !names.empty(); ++i) {
    const std::string name = random.Pick(names);
    chosen.Set(name, plan.pool.At(name));
    // Keeps the draws distinct, so a small pool can yield fewer than `picks`.
    std::erase(names, name);
  }
  return chosen;
}

}  // namespace tharn
