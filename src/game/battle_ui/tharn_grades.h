// How a Tharn level went, compared with everyone else's attempts at it.
#pragma once

#include <string>

namespace tharn {

class Texts;
struct TharnDetails;

// The levels of the act that a level belongs to.
struct Act {
  int first = 0;
  int boss = 0;
};
Act ActOf(int tier);

// The score of a whole act: the ratings of its levels shared out over all the levels of the table.
int ActScore(int totalRating);

// How many defeats a level takes before it may be skipped; -1 for never.
int MaxFails(int tier, int difficulty, bool hardcore);

// Indexes for Tools::IndexToLetterRating.
int AttemptsGrade(const TharnDetails& details);
int TimeGrade(const TharnDetails& details);
int HealthGrade(const TharnDetails& details);

// Nobody had won the level before, so there is nothing to grade against.
bool IsFirstSuccess(const TharnDetails& details);
bool IsQuickest(const TharnDetails& details);

// Each grade with its reason. Their size tags count from this size.
inline constexpr float kGradeLineSize = 6;
std::string AttemptsLine(const TharnDetails& details, const Texts& texts);
std::string TimeLine(const TharnDetails& details, const Texts& texts);
std::string HealthLine(const TharnDetails& details, const Texts& texts);

std::string TimeComparison(const TharnDetails& details, const Texts& texts);
// Empty when the level has no ranking.
std::string RankingLine(const TharnDetails& details, int worldRanking, const Texts& texts);
std::string MedalColor(int rating, const Texts& texts);

}  // namespace tharn
