/*
 * Checks the length measure for typed text and the email test built on the same unit.
 */
#include "game/online/text_input.h"

#include <gtest/gtest.h>

namespace tharn {
namespace {

// Names and passwords are measured in UTF-16 units, which is neither bytes nor characters.
TEST(TextInput, MeasuresInUtf16Units) {
  // In UTF-8 "é" takes two bytes but one unit, the Chinese character three bytes and one unit, and
  // the emoji four bytes and two units.
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"abc", 3}, {"\xC3\xA9\xC3\xA9", 2}, {"\xE5\x90\x8D", 1}, {"\xF0\x9F\x98\x80", 2},
  };
  for (const auto& [text, units] : cases) EXPECT_EQ(Utf16Length(text), units) << text;
}

TEST(TextInput, AnEmailAddressNeedsEightUnitsAnAtSignAndAFullStop) {
  // The fifth address has 12 bytes but only 7 units and fails; one more "é" makes 8.
  const std::pair<const char*, bool> cases[] = {
      {"ab@c.com", true},
      {"a@b.com", false},
      {"abcdefgh.com", false},
      {"abcd@efghij", false},
      {"\xC3\xA9@\xC3\xA9.\xC3\xA9\xC3\xA9\xC3\xA9", false},
      {"\xC3\xA9\xC3\xA9@\xC3\xA9.\xC3\xA9\xC3\xA9\xC3\xA9", true},
  };
  for (const auto& [text, plausible] : cases) EXPECT_EQ(IsPlausibleEmail(text), plausible) << text;
}

}  // namespace
}  // namespace tharn
