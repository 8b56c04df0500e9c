/*
 * Turns a unit's name, tier and surroundings into its battle figures, starting from fixed tables
 * of base rows. DemonStats, GuardianStats and PetStats each find a row through RowOf, copy it, and
 * then apply growth and adjustments with the small helpers. The order of steps matters, because
 * health is rounded at each scaling and later factors multiply whatever earlier ones left. Nothing
 * is kept between calls, and chance enters only for demons, through the caller's generator.
 */
#include "game/units/unit_stats.h"

#include <algorithm>

#include "base/lists.h"
#include "base/maths.h"
#include "base/random.h"
#include "game/data/cst.h"

namespace tharn {
namespace {

constexpr int kTrainingHealth = 100'000'000;
// StatsOf tests for this value itself and GuardianKit raises lower tiers to it, so "always" holds
// even for a tier below 0.
constexpr int kAlways = 0;
constexpr int kNever = 1'000'000;

// The first row of each table stands for any name that it does not list.

struct DemonRow {
  // Rows are filled by position, so a field added or moved here must be added or moved in every
  // row of the table.
  std::string_view name;
  int health;
  float move, cast, power, range, stun, recovery, scale, radius;
  bool smartAim;
};
// clang-format off
constexpr DemonRow kDemons[] = {
    {"blue_spider",     4, -35, 200, -25, -20, 0.4f, -70, 3,    0.4f,  false},
    {"eye_spider_red", 10, -30, 230, -10, -10, 0.3f, -60, 3.5f, 0.45f, true},
    {"wasp",            8,  15, 230, -10, -10, 0.4f, -60, 3.5f, 0.5f,  false},
    {"scorpion",       11, -20, 230,  10,  10, 0.3f, -60, 3.5f, 0.6f,  false},
};
// clang-format on

struct BeastRow {
  std::string_view name;
  int health;
  float move, cast, power, range, aoe, stun, recovery, resist;
  bool physical;
  // The tier from which the unit aims smartly, or kAlways or kNever.
  int smartAimFromTier;
  // A flat amount, added after the growth in health and so not enlarged by it.
  int extraHealth;
};
// clang-format off
constexpr BeastRow kGuardians[] = {
    {"",           80,   0,   0,  90,  50,   0, 0.1f,    0,  0, false, kNever,     0},
    {"Cerberus",   80,   0,   0,  90,  50, 250, 0.1f,    0,  0, false, kNever,     0},
    {"Phlegyas",   72,  55,  20, 110,  50,   0, 0.1f,    0,  0, true,  3,         40},
    {"Nimrod",    100, -25, -10, 190,  50,  90, 0.1f,  -50,  0, true,  1,         80},
    {"Medusa",     88,  30,  10, 135,  50, 150, 0.1f,    0,  0, false, 3,         80},
    {"Minos",     112,  30,   0, 160,  50,  15, 0.09f,  10,  0, true,  3,        200},
    {"Scutarius", 104,   0,   0, 150,  50, 170, 0.09f,   5,  0, false, 2,        200},
    {"Laminex",    96,  85,   0, 160,  50,  12, 0.08f,  45,  0, true,  kAlways,  200},
    {"Glacius",   160, 100,   0, 220,  50, 120, 0.07f, -10, 20, true,  kAlways,  900},
    {"Luci",      240,  40,   0, 280, 250, 170, 0.05f, -40, 65, false, kNever,  1500},
    {"Vulpyro",   200,  80,   0, 270,  50, 125, 0.05f, -10, 50, false, kAlways,    0},
};
constexpr BeastRow kPets[] = {
    {"",           80,  0, 40,  90, 50, -60, 0.1f,  0, 0, false, kNever,    0},
    {"Cerberus",   80,  0, 40,  90, 50, -60, 0.1f,  0, 0, false, 3,         0},
    {"Phlegyas",   96, 40, 60, 120, 50, -60, 0.1f,  0, 0, true,  3,         0},
    {"Medusa",    104, 30, 50, 120, 50, -60, 0.1f,  0, 0, false, 3,         0},
    {"Nimrod",    120,  0, 30, 140, 50, -60, 0.1f,  0, 0, true,  1,        80},
    {"Minos",     112, 30, 40, 140, 50, -60, 0.09f, 0, 0, true,  3,       100},
    {"Scutarius", 128,  0, 40, 160, 50, -60, 0.08f, 0, 0, false, 2,       200},
    {"Laminex",   104, 50, 40, 160, 50, -60, 0.07f, 0, 0, true,  kAlways, 200},
    {"Glacius",   320, 50, 40, 225, 50, -60, 0.05f, 0, 0, true,  kAlways, 450},
    {"Luci",      320, 30, 40, 250, 50, -60, 0.05f, 0, 0, false, kAlways, 500},
    {"Vulpyro",   320, 60, 40, 235, 50, -60, 0.05f, 0, 0, true,  kAlways, 700},
};

struct KitEntry {
  std::string_view guardian, skill;
  // Left out in the table, it means that the skill belongs to the kit at every tier.
  int fromTier = kAlways;
};
constexpr KitEntry kKits[] = {
    {"Cerberus", "Fireball"}, {"Cerberus", "Meteor", 2}, {"Cerberus", "Detonate", 4},
    {"Phlegyas", "Slash"}, {"Phlegyas", "Blink", 2}, {"Phlegyas", "Smoke", 4},
    {"Nimrod", "Cleave"}, {"Nimrod", "Crush"}, {"Nimrod", "Heal", 2}, {"Nimrod", "Grapple", 3},
    {"Medusa", "Dark Matter"}, {"Medusa", "Spiral", 2}, {"Medusa", "Bolt", 3},
    {"Minos", "Slash"}, {"Minos", "Crush"}, {"Minos", "Charge"}, {"Minos", "Jump Attack", 2},
    {"Scutarius", "Sting"}, {"Scutarius", "Poison Cloud"}, {"Scutarius", "Lightning Wall", 2},
    {"Scutarius", "Shield", 5}, {"Scutarius", "Electric Shield", 7},
    {"Laminex", "Slash"}, {"Laminex", "Cleave"}, {"Laminex", "Wildfire Rush"},
    {"Laminex", "Bloody Bite", 3},
    {"Glacius", "Slash"}, {"Glacius", "Hellfire"}, {"Glacius", "Charge"}, {"Glacius", "Blink", 2},
    {"Glacius", "Frost Nova", 3},
    {"Luci", "Meteor"}, {"Luci", "Dark Matter"}, {"Luci", "Fireball"}, {"Luci", "Spiral"},
    {"Vulpyro", "Fireball"},
};
// clang-format on

const auto& RowOf(const auto& table, std::string_view name) {
  const auto* row = FindIf(table, [&](const auto& entry) { return entry.name == name; });
  // An unlisted demon gets the figures of blue_spider, and an unlisted guardian or pet those of
  // the unnamed row. The result refers into the constant table, so it stays valid.
  return row ? *row : table[0];
}

// One resist column feeds both resistances. Aim depends on the tier: a guardian Phlegyas, with 3
// in its row, aims smartly at tier 3 but not at tier 2.
UnitStats StatsOf(const BeastRow& row, int tier) {
  return {.maxHealth = row.health,
          .moveSpeed = row.move,
          .castSpeed = row.cast,
          .recoverySpeed = row.recovery,
          .power = row.power,
          .range = row.range,
          .aoe = row.aoe,
          .stunTime = row.stun,
          .KBResist = row.resist,
          .SlowResist = row.resist,
          .glaciusTouch = row.name == "Glacius",
          .reactionTime = 0.2f,
          .physicalType = row.physical,
          .hasSmartAim = row.smartAimFromTier == kAlways || tier >= row.smartAimFromTier,
          .hasSmartMove = true};
}

void ScaleHealth(UnitStats& stats, float factor, int extra = 0) {
  // The product is rounded before the extra is added, and the sum is made in double so that it
  // cannot overflow int. A guardian Phlegyas at tier 2 has 72 * 1.65 = 118.8, rounded to 119, plus
  // 40, which makes 159.
  stats.maxHealth = ToInt(double{Round(stats.maxHealth * factor)} + extra);
}

// A negative speed is a handicap, which shrinks instead.
void Quicken(UnitStats& stats, float share) {
  // With a share of 0.1, a speed of 50 becomes 55 and one of -50 becomes -45, so both change for
  // the better.
  stats.moveSpeed = Round(stats.moveSpeed * (stats.moveSpeed >= 0 ? 1 + share : 1 - share));
}

void ShortenStuns(UnitStats& stats, float by) {
  // Without the floor, a high tier or a crowd of players would push the time below zero.
  stats.stunTime = std::max(stats.stunTime - by, 0.f);
}

void AddResistance(UnitStats& stats, float amount) {
  stats.KBResist += amount;
  stats.SlowResist += amount;
}

bool IsPractice(const StageConditions& stage) {
  return stage.mode == "training" || stage.mode == "test";
}

void MakeHarmless(UnitStats& stats) {
  stats.maxHealth = kTrainingHealth;
  stats.power = -100;
}

// The factor is applied once for every step of difficulty. Returns how often.
int ApplyDifficulty(UnitStats& stats, const StageConditions& stage) {
  constexpr int kBeyondAnyHealth = 30;
  if (stage.mode != "tharn" || stage.difficulty < 2) return 0;
  // The cap bounds both the loop and the factor. At 30 rounds the factor is 9.7, which would carry
  // even a health of 1 past the range of int well before the last round.
  const int rounds = std::min(stage.difficulty, kBeyondAnyHealth);
  // Difficulty raises both the factor and the number of times it is applied. At 3 the factor is
  // 1.6, so a health of 10 goes to 16, then 26, then 42, with rounding in between.
  const float factor = 1 + 0.3f * (rounds - 1);
  for (int i = 0; i < rounds; ++i) {
    ScaleHealth(stats, factor);
    stats.power = static_cast<float>(RoundToInt(stats.power * factor));
  }
  return rounds;
}

bool IsEarlyRun(const StageConditions& stage, int lastStage) {
  // A survivor tier above 0 is never an early run, whatever its stage.
  return stage.mode == "survivor" && stage.survivorStage <= lastStage && stage.survivorTier <= 0;
}

// Runs after all growth, so its factors act on the finished figures. The two chains of conditions
// are separate: a unit can match one branch in each, but never two in the same chain.
void ApplyGuardianMode(UnitStats& stats, bool isBoss, int tier, const StageConditions& stage) {
  const bool tharn = stage.mode == "tharn";
  if (stage.mode == "survival") {
    stats.power *= 0.65f;
    ScaleHealth(stats, 0.5f);
    stats.aoe *= 0.65f;
  } else if (tharn && !isBoss && stage.guardianGroups == 1 && stage.level >= 22) {
    // A single ordinary group at level 22 or more is strengthened, and less so when demons fight
    // beside it: a power of 100 becomes 125 with them and 150 without.
    stats.power *= stage.hasDemons ? 1.25f : 1.5f;
    ScaleHealth(stats, stage.hasDemons ? 1.2f : 1.6f);
  }

  // This relief needs difficulty 1, at which ApplyDifficulty does nothing, so the two never meet.
  if (tharn && stage.level <= 21 && stage.difficulty == 1) {
    ScaleHealth(stats, 0.75f);
    stats.power = Round(stats.power * 0.75f);
  } else if (IsEarlyRun(stage, 3)) {
    ScaleHealth(stats, 0.65f);
    // The cut in health lasts through stage 3, but the cut in power ends after stage 2.
    if (stage.survivorStage <= 2) stats.power -= 40;
  } else if (stage.mode == "survivor" && stage.survivorStage >= 6 && !isBoss) {
    ScaleHealth(stats, 1.7f);
  } else if (IsPractice(stage)) {
    MakeHarmless(stats);
  }

  if (stage.mode == "competitive" && stage.oldSystem) ScaleHealth(stats, 1.35f);
  if (stage.mode == "draft") ScaleHealth(stats, tier >= 3 || isBoss ? 0.8f : 0.65f);
  ApplyDifficulty(stats, stage);
}

}  // namespace

// Works from the row through practice and difficulty, head count, tier and elite rank to the
// mode's last corrections. For eye_spider_red at tier 2, elite 1, with one player and no mode that
// interferes, health goes from 10 to 15, power from -10 to 0 and the stun from 0.3 to 0.16.
DemonBuild DemonStats(std::string_view kind, int tier, int elite, const StageConditions& stage,
                      Random& random) {
  const DemonRow& row = RowOf(kDemons, kind);
  // Counted from zero, so tier 1 and elite 1 add nothing. The shortening of stuns uses the tier
  // itself and already takes 0.07 at tier 1.
  const float tiers = tier - 1.f;
  const float ranks = elite - 1.f;
  DemonBuild build{.stats = {.maxHealth = row.health,
                             .moveSpeed = row.move,
                             .castSpeed = row.cast,
                             .recoverySpeed = row.recovery,
                             .power = row.power,
                             .range = row.range,
                             .aoe = -5,
                             .stunTime = row.stun,
                             .reactionTime = random.Float(0.25f, 0.5f),
                             .hasSmartAim = row.smartAim},
                   .figureScale = row.scale,
                   .bodyRadius = row.radius,
                   .scale = 1 + 0.4f * ranks};
  UnitStats& stats = build.stats;

  if (IsPractice(stage)) MakeHarmless(stats);
  // The figure grows by a tenth for every round of difficulty, and no rounds leave it as it is,
  // since 1.1 to the power 0 is 1.
  build.figureScale *= std::pow(1.1f, static_cast<float>(ApplyDifficulty(stats, stage)));
  // With no player left to count, a demon must still not be born dead.
  const int players = std::max(stage.players, 1);
  stats.maxHealth = ToInt(static_cast<double>(stats.maxHealth) * players);
  // Only players beyond the first add power: three players give 10.
  stats.power += 5 * (players - 1);

  for (float* stat : {&stats.range, &stats.aoe, &stats.power}) *stat += 10 * tiers;
  for (float* stat : {&stats.recoverySpeed, &stats.castSpeed, &stats.cdreduc}) *stat += 5 * tiers;
  ScaleHealth(stats, 1 + 0.5f * tiers);
  stats.reactionTime -= 0.04f * tiers;
  ShortenStuns(stats, 0.07f * tier);
  AddResistance(stats, 10 * tiers);
  // The two calls build on each other, with rounding between. At tier 2 a speed of -30 becomes -27
  // and then -22, not the -21 that a single share of 0.3 would give.
  Quicken(stats, 0.1f * tiers);
  Quicken(stats, 0.2f * tiers);

  stats.power += 100 * ranks;
  stats.recoverySpeed += 30 * ranks;
  // Elite rank multiplies health that has already grown by tier and head count. At elite 3 it is
  // tripled, with 200 more power, 40 more resistance and a scale of 1.8.
  if (elite >= 2) stats.maxHealth = ToInt(static_cast<double>(stats.maxHealth) * elite);
  AddResistance(stats, 20 * ranks);

  if (IsEarlyRun(stage, 2)) {
    ScaleHealth(stats, 0.75f);
    stats.power -= 20;
    stats.moveSpeed -= 10;
  }
  if (stage.mode == "competitive") ScaleHealth(stats, 1.35f);
  // Added last, so that no factor enlarges the spread. The generator is also drawn from earlier,
  // for the reaction time, so moving either draw changes what a given seed produces.
  stats.moveSpeed += random.Int(-10, 10);
  return build;
}

UnitStats GuardianStats(std::string_view name, int tier, const StageConditions& stage) {
  const BeastRow& row = RowOf(kGuardians, name);
  UnitStats stats = StatsOf(row, tier);
  // For Glacius this replaces the row's value, and the steps below add to it. At tier 2 with one
  // player it is 40 + 10 + 15 = 65, while KBResist reaches 20 + 10 + 15 = 45.
  if (name == "Glacius") stats.SlowResist = std::min(20.f * tier, 100.f);

  const float tiers = tier - 1.f;
  stats.castSpeed += 5 * tiers;
  stats.power += 20 * tiers;
  stats.range += 10 * tiers;
  stats.aoe += 13 * tiers;
  stats.cdreduc += 10 * tiers;
  stats.recoverySpeed += 5 * tiers;
  stats.reactionTime -= 0.02f;
  ShortenStuns(stats, 0.005f * tier);
  AddResistance(stats, 5.f * tier);
  Quicken(stats, 0.05f * tiers);
  // The maximum keeps a tier below 1 from shrinking health. The extra comes before the head count
  // and is multiplied by it: Nimrod at tier 2 has 165 + 80 = 245, and 490 against two players.
  ScaleHealth(stats, 1 + 0.65f * std::max(tiers, 0.f), row.extraHealth);

  stats.maxHealth = ToInt(static_cast<double>(stats.maxHealth) * std::max(stage.players, 1));
  // Unlike the health above, these steps use the plain count: the first player already adds 15,
  // and a count of zero adds nothing.
  stats.power += 15 * stage.players;
  ShortenStuns(stats, 0.01f * stage.players);
  AddResistance(stats, 15.f * stage.players);
  // The cap follows the last addition to either resistance, and ApplyGuardianMode changes neither,
  // so 95 is the most that leaves here.
  for (float* resist : {&stats.KBResist, &stats.SlowResist}) *resist = std::min(*resist, 95.f);

  ApplyGuardianMode(stats, Contains(Cst::BOSSES, name), tier, stage);
  return stats;
}

// Skills come in table order. Nimrod at tier 2 gets Cleave, Crush and Heal, with Grapple from tier
// 3. An unlisted name gets an empty kit, although GuardianStats still finds figures for it. The
// views point at string literals, so they outlive the call.
std::vector<std::string_view> GuardianKit(std::string_view name, int tier) {
  std::vector<std::string_view> kit;
  for (const KitEntry& entry : kKits) {
    if (entry.guardian == name && std::max(tier, kAlways) >= entry.fromTier) {
      kit.push_back(entry.skill);
    }
  }
  return kit;
}

// A pet's figures depend on nothing in the stage. A fed Nimrod at tier 2 and level 6 has a power
// of (140 + 25 + 25) * 0.2 = 38, or 19 when hungry.
UnitStats PetStats(std::string_view kind, int tier, int level, bool hungry) {
  const BeastRow& row = RowOf(kPets, kind);
  UnitStats stats = StatsOf(row, tier);
  if (kind == "Vulpyro") stats.cdreduc += 5;

  // The tier's growth, then the level's: each step takes away from what the last one left.
  const float tiers = tier - 1.f;
  stats.range += 10 * tiers;
  stats.castSpeed += 5 * tiers;
  stats.power += 25 * tiers;
  stats.cdreduc += 10 * tiers;
  stats.recoverySpeed += 5 * tiers;
  stats.reactionTime -= 0.01f * tiers;
  ShortenStuns(stats, 0.005f * tier);
  // A flat gain, where demons and guardians take a share of their speed through Quicken.
  stats.moveSpeed += 10 * tiers;
  ScaleHealth(stats, 1 + 0.8f * std::max(tiers, 0.f));

  const float levels = level - 1.f;
  stats.range += 2 * levels;
  stats.castSpeed += levels;
  stats.power += 5 * levels;
  stats.cdreduc += 2 * levels;
  stats.recoverySpeed += levels;
  // The floor is applied once, after both tier and level have taken their part, and keeps the time
  // above zero at high levels.
  stats.reactionTime = std::max(stats.reactionTime - 0.002f * levels, 0.01f);
  ShortenStuns(stats, 0.001f * level);
  stats.moveSpeed += 2 * levels;
  // The row's extra waits for this second scaling, so neither factor enlarges it. For Nimrod at
  // tier 2 and level 6, 120 becomes 216, then 389, and the extra 80 makes 469.
  ScaleHealth(stats, 1 + 0.16f * std::max(levels, 0.f), row.extraHealth);

  // These factors come last, so they also reduce what tier and level have added. Moved up, they
  // would leave that growth at full size.
  stats.power *= hungry ? 0.1f : 0.2f;
  stats.moveSpeed *= 0.5f;
  return stats;
}

}  // namespace tharn
