/*
 * Grades a level's attempts, time and health, and writes each grade into a line with its reason.
 * Attempts and time go through `Grade`, which picks a band by percentage and then adds steps for
 * the size of the pool; health only counts steps. The line functions call the grade functions
 * themselves, so callers need only the details and the texts. Acts, skipping and ranking are
 * worked out here too, without any stored state.
 */
#include "game/battle_ui/tharn_grades.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/log.h"
#include "base/maths.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "game/data/reward_records.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"

namespace tharn {
namespace {

// Larger than any pool that could occur, so a step with this value is never reached.
constexpr int kNever = 1 << 30;

// From `ratio` per cent up the grade is `base`, and one better for each of `pools` that is reached.
struct Band {
  float ratio;
  int base;
  std::array<int, 3> pools;
};

// The last band takes whatever is left.
constexpr Band kAttemptBands[] = {
    {95, 5, {50, 75, kNever}}, {85, 4, {50, 75, kNever}}, {73, 3, {40, 60, 80}},
    {50, 3, {60, 80, 92}},     {30, 1, {40, 60, 80}},     {0, 0, {40, 60, 80}},
};
constexpr Band kTimeBands[] = {
    {95, 5, {30, 50, kNever}},         {85, 4, {30, 50, kNever}}, {70, 3, {20, 35, 55}},
    {50, 2, {kNever, kNever, kNever}}, {30, 1, {20, 35, 55}},     {0, 0, {20, 35, 55}},
};
// The lowest rating of each grade above F.
constexpr int kHealthSteps[] = {-45, -20, 0, 10, 25, 40, 55};

// Counts the thresholds at or below `value`. A health rating of 12 passes -45, -20, 0 and 10,
// which makes 4.
int StepsReached(std::span<const int> steps, int value) {
  return static_cast<int>(std::ranges::count_if(steps, [&](int step) { return value >= step; }));
}

// An attempts rating of 45 from a pool of 50 is 90 per cent. That selects the band from 85 with
// base 4, and the pool reaches its first step of 50, so the result is 5.
int Grade(std::span<const Band> bands, int rating, int pool, int poolSuccess) {
  const float ratio = pool > 0 ? static_cast<float>(rating) / static_cast<float>(pool) * 100 : 0;
  // The search leaves out the last band and so falls back on it when nothing matches. Even a
  // negative ratio therefore finds a band.
  const auto band = std::find_if(bands.begin(), bands.end() - 1,
                                 [&](const Band& each) { return ratio >= each.ratio; });
  return band->base + StepsReached(band->pools, poolSuccess);
}

// The reasons end in line breaks that would only push the panel up into the outcome's title.
std::string GradeLine(const std::string& name, int grade, const std::string& reason) {
  return Fill("<b>{0}  <size=9>{1}</size></b>    <size=4.5>{2}</size>", name,
              Tools::IndexToLetterRating(grade), Trim(reason));
}

}  // namespace

// `startTharns` holds the first level of each act and one closing entry. With starts of 0, 10 and
// 20, level 10 gives first 10 and boss 19. Leaving both ends out of the search keeps `next[-1]`
// and `*next` valid, so levels outside the table fall into the first or last act. The table needs
// at least two entries.
Act ActOf(int tier) {
  const auto& starts = Cst::startTharns;
  const auto next = std::upper_bound(starts.begin() + 1, starts.end() - 1, tier);
  return {next[-1], *next - 1};
}

int ActScore(int totalRating) {
  // Divides by the whole table, not by the levels won, so levels without a rating pull the score
  // down.
  return RoundToInt(static_cast<double>(totalRating) / Cst::LAST_THARN);
}

int MaxFails(int tier, int difficulty, bool hardcore) {
  struct Allowance {
    int upToTier, fails;
  };
  constexpr Allowance kAllowances[] = {{15, 3}, {24, 4}, {34, 5}, {44, 6}, {64, 8}, {65, 20}};
  if (difficulty > 1 || hardcore) return -1;
  // The first row that is high enough applies, so the rows must stay in rising order. Level 20
  // passes over 15 and stops at 24, which allows 4 defeats; level 66 is beyond the table and gives
  // -1.
  for (const auto [upToTier, fails] : kAllowances) {
    if (tier <= upToTier) return fails;
  }
  return -1;
}

int AttemptsGrade(const TharnDetails& details) {
  // Winning at the first try lifts the grade by two, on top of what the bands give.
  const int firstTryBonus = details.num_fails == 0 ? 2 : 0;
  return firstTryBonus +
         Grade(kAttemptBands, details.rating_success, details.pool_success, details.pool_success);
}

int TimeGrade(const TharnDetails& details) {
  // The band comes from the share of the time pool, but the steps count the pool of successes, as
  // they do for attempts.
  return Grade(kTimeBands, details.rating_time, details.pool_time, details.pool_success);
}

int HealthGrade(const TharnDetails& details) {
  return StepsReached(kHealthSteps, details.rating_health);
}

bool IsFirstSuccess(const TharnDetails& details) {
  return details.rating_reason == "first" || details.total_successes <= 0;
}

bool IsQuickest(const TharnDetails& details) { return HasText(details.rating_reason, "quickest"); }

std::string AttemptsLine(const TharnDetails& details, const Texts& texts) {
  const int attempts = details.num_fails + 1;
  // At least one, so that a level without recorded successes does not divide by zero.
  const int successes = std::max(details.total_successes, 1);
  const float average = static_cast<float>(details.total_tries) / static_cast<float>(successes);
  const char* color = attempts > details.total_tries / successes ? "grey" : "green";
  return GradeLine(texts.attempts, AttemptsGrade(details),
                   Fill(texts.podiumsDialog2Tharn, color, attempts, RoundTo(average, 1)));
}

std::string TimeLine(const TharnDetails& details, const Texts& texts) {
  // The quickest time has no grade or comparison; the line consists of the announcement alone.
  if (IsQuickest(details)) return Fill("<color=purple><b>{0}</b></color>", texts.quickestEver);
  return GradeLine(texts.time, TimeGrade(details), TimeComparison(details, texts));
}

std::string HealthLine(const TharnDetails& details, const Texts& texts) {
  const char* color = details.health_percent < details.average_health_percent ? "grey" : "green";
  return GradeLine(texts.health, HealthGrade(details),
                   Fill(texts.podiumsDialog2TharnHealth, color, details.health_percent,
                        details.average_health_percent));
}

std::string TimeComparison(const TharnDetails& details, const Texts& texts) {
  const float more =
      static_cast<float>(details.game_length) - static_cast<float>(details.average_time);
  // An equal time counts as less. The wording tells the direction, so the figure is passed without
  // its sign.
  return Fill(more > 0 ? texts.podiumsDialog2TharnTimeMore : texts.podiumsDialog2TharnTimeLess,
              Tools::SecondsToMinutes(std::abs(more)));
}

std::string RankingLine(const TharnDetails& details, int worldRanking, const Texts& texts) {
  const int players = details.tharn_ranking_total_players;
  // The share is worked out from the number of players, so an empty ranking ends here with no
  // line.
  if (players < 1) {
    Log::Error("No total players in tharn ranking, should never happen");
    return {};
  }
  const int share = RoundToInt(Tools::CalculatePercentageFromRank(details.tharn_ranking, players));
  // Only the opening colour tag is built here and passed in as the first value; the tag that
  // closes it has to come from the text.
  return Fill(texts.tharnRanking, Fill("<color={0}>", MedalColor(share, texts)),
              details.tharn_ranking, players, worldRanking);
}

std::string MedalColor(int rating, const Texts& texts) {
  constexpr int kLeniency = 10;
  return texts.RatingToMedal(rating, true, true, kLeniency);
}

}  // namespace tharn
