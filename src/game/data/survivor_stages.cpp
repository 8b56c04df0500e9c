/*
 * Holds the fixed table of survivor stages and answers two questions about a stage: how many
 * guardians it can send, and whether a given one may be among them. SurvivorStageNumber finds the
 * row, and the two methods then work on that row alone. Neither looks at `notFromStages`, since
 * that depends on who really fought earlier in the run, so both answers are upper limits.
 */
#include "game/data/survivor_stages.h"

#include <algorithm>
#include <array>

#include "game/data/cst.h"

namespace tharn {

// The pool can be smaller than `picks`, hence the minimum. Stage 12 gives 1 from `always` plus
// min(1, 6) from its pool, so 2.
int SurvivorStage::MostGuardians() const {
  return static_cast<int>(always.size()) + std::min(picks, static_cast<int>(pool.size()));
}

// Compares names only; the tier plays no part.
bool SurvivorStage::MayHave(std::string_view guardian) const {
  const std::string name(guardian);
  return always.Contains(name) || pool.Contains(name);
}

const SurvivorStage& SurvivorStageNumber(int stage) {
  constexpr SurvivorDemons kHeld{.heldBack = true};
  // The four lesser guardians at one tier, and some others.
  const auto lesser = [](int tier, const GuardianGroup& others = {}) {
    // A fresh group for each call, so what one stage adds does not reach another.
    GuardianGroup pool{{"Cerberus", tier}, {"Phlegyas", tier}, {"Medusa", tier}, {"Nimrod", tier}};
    for (const auto& [name, theirs] : others) pool.Set(name, theirs);
    return pool;
  };
  // Built once, on the first call, so the returned references stay valid. A row's position is its
  // stage number, and the numbers in `notFromStages` refer to those positions: moving a row means
  // correcting them. Stage 15 leaves out the two guardians each of 13 and 14, which leaves two of
  // its six for its two picks.
  static const std::array<SurvivorStage, Cst::LAST_STAGE_SURVIVOR> stages{{
      {kHeld, {{"Cerberus", 1}, {"Phlegyas", 1}}},
      {kHeld, {{"Medusa", 1}, {"Nimrod", 1}}},
      {kHeld, {{"Cerberus", 2}, {"Phlegyas", 2}}, 1, {1}},
      {kHeld, {{"Medusa", 2}, {"Nimrod", 2}}, 1, {2}},
      {{.reduce = 1.4f}, {{"Minos", 2}}},
      {{.reduce = 2}, {{"Scutarius", 1}}},
      {kHeld, lesser(2), 2},
      {{}, lesser(4), 1, {7}},
      {{.reduce = 3}, {{"Scutarius", 2}, {"Laminex", 2}}, 1, {6}},
      {kHeld, lesser(3, {{"Scutarius", 2}}), 2},
      {{.reduce = 2}, {{"Glacius", 1}}},
      {kHeld, lesser(4, {{"Scutarius", 3}, {"Laminex", 2}}), 1, {}, {{"Minos", 3}}},
      {kHeld, lesser(5, {{"Scutarius", 3}, {"Laminex", 2}}), 2},
      {kHeld, lesser(6, {{"Scutarius", 4}, {"Laminex", 3}}), 2, {13}},
      {{.reduce = 2}, lesser(6, {{"Scutarius", 4}, {"Laminex", 3}}), 2, {13, 14}},
      {kHeld, lesser(4, {{"Scutarius", 3}, {"Laminex", 2}, {"Minos", 2}}), 3},
      {kHeld, {{"Luci", 1}}},
  }};
  // at() checks the bounds. Stage 0 becomes -1, which turns into a huge unsigned index and throws
  // as well.
  return stages.at(stage - 1);
}

}  // namespace tharn
