// How the game writes numbers, grades, times and versions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tharn::Tools {

// Both keep one decimal below the threshold and none from it on.
float SpecialRound(float num, int max = 2);
std::string NiceNumberString(float num, int roundOver = 3);

// 100 for the first of several and 0 for the last, or for the only one.
float CalculatePercentageFromRank(int rank, int rankedPlayers);

// Outside 1 to 99 the number is written in digits. The colour is that of the same mastery.
std::string Roman(int number, bool withColor = false);
// A coloured grade, from "F" at 0 to "S+" at 7.
std::string IndexToLetterRating(int index);

// Nothing when either date is unreadable.
std::optional<int> GetSecondsDifference(std::string_view startTimestamp,
                                        std::string_view endTimestamp);
// "7.5''" or "1' 15''".
std::string SecondsToMinutes(float totalSeconds, int max = 3);

// -1 when the first is older, 1 when it is newer. An unreadable version is older than any other.
int VersionCompare(std::string_view version1, std::string_view version2);

}  // namespace tharn::Tools
