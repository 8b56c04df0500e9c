// Numbers, ranks, times and versions as the player reads them.
#include "game/data/tools_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/date.h"
#include "base/lists.h"
#include "base/maths.h"
#include "base/strings.h"
#include "game/data/cst_looks.h"

namespace tharn::Tools {
namespace {

std::string Colored(std::string_view color, std::string_view text) {
  return Fill("<color={0}>{1}</color>", color, text);
}

// Empty, which sorts first, unless the text is two to four whole numbers with dots between them.
std::vector<int> ReadVersion(std::string_view text) {
  std::vector<int> numbers;
  for (const std::string& part : Split(text, '.')) {
    // An unreadable part and a negative one both end up as -1, and either spoils the whole
    // version.
    const int number = ParseInt(part).value_or(-1);
    if (number < 0) return {};
    numbers.push_back(number);
  }
  if (numbers.size() < 2 || numbers.size() > 4) return {};
  return numbers;
}

}  // namespace

// The threshold is compared with the number before rounding. With a `max` of 2, 1.96 takes the
// decimal branch and becomes 2, while 2.4 becomes 2 by whole rounding.
float SpecialRound(float num, int max) {
  // Adding zero turns a negative zero into a plain one.
  return (num < static_cast<float>(max) ? RoundTo(num, 1) : Round(num)) + 0.f;
}

// Passes `roundOver` on as the threshold, so the rounding and the choice of format below agree: by
// default 2.54 keeps a decimal and 3.7 becomes "4".
std::string NiceNumberString(float num, int roundOver) {
  const float rounded = SpecialRound(num, roundOver);
  // A whole number keeps every digit, where a decimal one keeps seven.
  constexpr float kWholeAndExact = 1e18f;
  // An int64_t ends near 9.2e18, and casting a larger float would be undefined. Such numbers are
  // written as floats instead.
  if (num >= static_cast<float>(roundOver) && std::abs(rounded) < kWholeAndExact)
    return ToText(static_cast<int64_t>(rounded));
  return ToText(rounded);
}

// Ranks count from 1. Second of five gives (1 - 1/4) * 100 = 75. The early return also avoids
// dividing by zero for a single player.
float CalculatePercentageFromRank(int rank, int rankedPlayers) {
  if (rankedPlayers <= 1) return 0;
  return (1 - (static_cast<float>(rank) - 1) / static_cast<float>(rankedPlayers - 1)) * 100;
}

// Joins a numeral for the tens with one for the units: 42 is "XL" and "II". The empty first
// entries serve numbers such as 7 or 40.
std::string Roman(int number, bool withColor) {
  constexpr std::array kTens{"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
  constexpr std::array kUnits{"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  const std::string numeral = number >= 1 && number <= 99
                                  ? std::string(kTens[number / 10]) + kUnits[number % 10]
                                  : ToText(number);
  return withColor ? Colored(Cst::MASTERY_COLOR[number], numeral) : numeral;
}

std::string IndexToLetterRating(int index) {
  constexpr const char* kBest = Cst::MASTERY_COLOR[6];
  constexpr std::pair<const char*, const char*> kGrades[] = {
      {"F", "grey"},    {"E", "grey"},  {"D", "white"}, {"C", "white"},
      {"B", "#84F38D"}, {"A", "green"}, {"S", kBest},   {"S+", kBest},
  };
  // An index out of range takes the nearest grade: -1 gives "F" and 9 gives "S+".
  const auto& [letter, color] = kGrades[Clamp(index, 0, Count(kGrades) - 1)];
  return Colored(color, letter);
}

std::optional<int> GetSecondsDifference(std::string_view startTimestamp,
                                        std::string_view endTimestamp) {
  const std::optional<UnixTime> start = ParseDate(startTimestamp);
  const std::optional<UnixTime> end = ParseDate(endTimestamp);
  if (!start || !end) return std::nullopt;
  // Negative when the end lies before the start.
  return ToInt(static_cast<double>(*end - *start));
}

std::string SecondsToMinutes(float totalSeconds, int max) {
  // Rounding comes before the split into minutes, so that a carry reaches them: 59.96 becomes 60
  // and then "1' 0''", where splitting first would show "60''".
  const float rounded = SpecialRound(totalSeconds, max);
  const float seconds = RoundTo(std::fmod(rounded, 60.f), 1);
  const int minutes = FloorToInt(rounded / 60);
  return minutes > 0 ? Fill("{0}' {1}''", minutes, seconds) : Fill("{0}''", seconds);
}

// Vectors compare number by number, so 1.10 is newer than 1.9, which plain text would get wrong.
// When one is the beginning of the other, the shorter is older: 1.2 comes before 1.2.0. Two
// unreadable versions are equal and give 0.
int VersionCompare(std::string_view version1, std::string_view version2) {
  const std::vector<int> first = ReadVersion(version1);
  const std::vector<int> second = ReadVersion(version2);
  return (first > second) - (first < second);
}

}  // namespace tharn::Tools
