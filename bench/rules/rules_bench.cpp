// What follows every refresh of the account, and what precedes every cast.
#include <benchmark/benchmark.h>

#include <chrono>

#include "figure.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/skills/rules/skill_rules.h"

namespace tharn {
namespace {

// A veteran with a whole set on, a full inventory, and every skill with four mods.
UserData Veteran() {
  // Seven entries, one for each `i % 7` below, so the first seven items fill every slot once and
  // become the worn set, and the other 193 go to the inventory.
  constexpr const char* kSlots[] = {"helm",  "chest",  "gloves",  "pants",
                                    "boots", "weapon", "necklace"};
  UserData user;
  for (int i = 0; i < 200; ++i) {
    // Each run of seven items shares a set: items 0 to 6 take guardian 0, items 7 to 13 guardian
    // 1, and item 70 wraps round to guardian 0. ALL_GUARDIANS needs at least ten names for this.
    const Item item{.id = i + 1,
                    .user_id = 1,
                    .icon = "4",
                    .slot = kSlots[i % 7],
                    .set_name = std::string(Cst::ALL_GUARDIANS[i / 7 % 10]),
                    .gear_power = 140,
                    .ability = "Longer Stuns",
                    .ability_value = 4,
                    .power = 12,
                    .range = 9,
                    .health = 21,
                    .mf = 15,
                    .skill_mastery1 = "Fireball",
                    .mastery1 = 1,
                    .mod_skill1 = "Meteor",
                    .mod_type1 = "aoe",
                    .mod_amount1 = 0.12f,
                    .mod_tier1 = 2};
    (i < 7 ? user.equippedItems : user.inventoryItems).push_back(item);
  }
  for (const std::string_view name : Cst::ALL_SKILLS_PLAYERS) {
    user.inventorySkills.push_back(
        {.mastery = 10,
         .skillName = std::string(name),
         .mods = std::vector<ModData>(4, {.amount = 0.1f, .chosen = "range"})});
  }
  // Runs last, once the items and skills that the totals are derived from are in place.
  user.UpdateFields(false);
  return user;
}

// Runs `work` for as long as the benchmark asks, and gives the seconds that one run took.
double SecondsEach(benchmark::State& state, auto work) {
  // The clock is read once before the loop and once after it, so its own cost is spread over all
  // the iterations instead of being added to each.
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) work();
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  return taken.count() / static_cast<double>(state.iterations());
}

void ReadAccount(benchmark::State& state) {
  // Made before the clock starts, so only the parsing and the derivation are timed.
  const std::string answer = ToJson(Veteran(), Defaults::Omit);
  const double seconds = SecondsEach(state, [&] {
    UserData user = FromJson<UserData>(answer).value();
    user.UpdateFields(false);
    // Keeps the compiler from dropping work whose result nobody reads.
    benchmark::DoNotOptimize(user);
  });
  ReportFigure("Parsing an account with 200 items and deriving its totals", seconds * 1e3, "ms",
               Goal::AtMost, 2);
}
BENCHMARK(ReadAccount);

void BuildSkill(benchmark::State& state) {
  const UserData user = Veteran();
  const SkillContext context{.caster = {.kind = CasterKind::Player, .user = &user}, .owner = &user};
  // Built once outside the timing, so each entry is refilled again and again, not constructed
  // afresh.
  std::vector<SkillRules> skills(Cst::ALL_SKILLS_PLAYERS.begin(), Cst::ALL_SKILLS_PLAYERS.end());
  size_t turn = 0;
  const double seconds = SecondsEach(state, [&] {
    // Takes the skills in turn, so the figure is an average over cheap and costly ones.
    SkillRules& skill = skills[turn++ % skills.size()];
    skill.SkillVariables(&user, {.updateValues = true}, context);
    skill.UpdateValues(nullptr, false, context.caster);
    benchmark::DoNotOptimize(skill);
  });
  ReportFigure("Building a skill's definition and final values", seconds * 1e6, "us", Goal::AtMost,
               10);
}
BENCHMARK(BuildSkill);

}  // namespace
}  // namespace tharn
