// Small helpers that need no scene: how numbers, times and names are written, title gradients, and
// the geometry of the arena. Those that need objects, units or a room live beside them, in the same
// namespace.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/gradient.h"
#include "base/vec.h"

namespace tharn::Tools {

// Numbers. Both keep one decimal below the threshold and none from it on.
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

// Text.
std::string Ucfirst(std::string_view text);
// An animation's name without its facing: "walkSE" gives "walk".
std::string RemoveTrailingCaps(std::string_view text);
std::string RemoveAllNonDigit(std::string_view text);
// A key's name made short enough for a skill icon: "LeftControl" gives "LCtrl".
std::string ShortcutToText(std::string_view keyName);

// -1 when the first is older, 1 when it is newer. An unreadable version is older than any other.
int VersionCompare(std::string_view version1, std::string_view version2);

// The flat JSON objects in an answer, with a blank between them.
std::string GetJSONFromString(std::string_view text);
// Describes a URL-encoded form for an error report, without its password.
std::string GetFormDetailsAsString(std::string_view encodedForm);

// A sheen from the top left to the bottom right.
Gradient CreateVertexGradient(Color color, bool darker = false);
// From a colour's name, "#RRGGBB" or "#RRGGBBAA"; anything else is white.
Gradient CreateVertexGradient(std::string_view color, bool darker = false);

// Geometry. Angles are degrees, anticlockwise from east.
inline float GetAngleBetweenObjects(Vec2 from, Vec2 to) { return (to - from).Angle(); }
inline Vec2 RotatePointAroundPivot(Vec2 point, Vec2 pivot, float degrees) {
  return pivot + (point - pivot).Rotated(degrees);
}
std::string ReverseCardinal(std::string_view cardinal);

// The arena is seen at a slant, so a range is an ellipse that is wider than it is high.
bool IsTargetInRange(float range, Vec2 target, Vec2 current);
// The point on the way to `target` that is nearest to it and in range of `current`. With
// `keepGoing` it is as far in that direction as the range allows, even beyond the target.
Vec2 CalculateTargetInRange(float range, Vec2 target, Vec2 current, bool keepGoing = false);

}  // namespace tharn::Tools
