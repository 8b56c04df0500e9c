/*
 * Checks the small helpers that turn numbers, times, versions, names and answers into text, and a
 * few that work out colours and positions. They are called directly and need no set-up or order.
 * Much of the input is malformed or out of range, because the helpers are expected to return a
 * fallback for it.
 */
#include "game/data/tools.h"

#include <gmock/gmock.h>

namespace tharn::Tools {
namespace {

TEST(Tools, NumbersKeepADecimalOnlyWhileSmall) {
  // Ties go to the even neighbour: 1.25 gives 1.2, and both 3.5 and 4.5 give 4. A tiny negative
  // number loses its sign, and a large one is not written with an exponent.
  const std::pair<float, const char*> cases[] = {
      {0, "0"},    {-0.04f, "0"}, {1.25f, "1.2"},        {2, "2"}, {2.5f, "2.5"}, {3.5f, "4"},
      {4.5f, "4"}, {100, "100"},  {12345678, "12345678"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(NiceNumberString(number), text);
}

TEST(Tools, TimesAreRoundedBeforeTheyAreSplit) {
  EXPECT_EQ(SecondsToMinutes(2.25f), "2.2''");
  // Splitting first would leave 0 minutes and 60 seconds.
  EXPECT_EQ(SecondsToMinutes(59.6f), "1' 0''");
  EXPECT_EQ(SecondsToMinutes(75.3f, 100), "1' 15.3''");
  // 2024 is a leap year, so the whole of 29 February lies between: 30 + 86400 seconds.
  EXPECT_EQ(GetSecondsDifference("2024-02-28 23:59:30", "2024-03-01 00:00:00"), 86430);
  EXPECT_EQ(GetSecondsDifference("2024-02-28 23:59:30", ""), std::nullopt);
}

TEST(Tools, RanksNumeralsAndGradesTakeAnyNumber) {
  EXPECT_EQ(CalculatePercentageFromRank(1, 5), 100);
  EXPECT_EQ(CalculatePercentageFromRank(5, 5), 0);
  EXPECT_EQ(CalculatePercentageFromRank(3, 1), 0);
  EXPECT_EQ(Roman(14), "XIV");
  EXPECT_EQ(Roman(99, true), "<color=red>XCIX</color>");
  // Numbers without a numeral here, such as 0 and 100, stay in digits.
  EXPECT_EQ(Roman(0), "0");
  EXPECT_EQ(Roman(100), "100");
  EXPECT_EQ(IndexToLetterRating(-1), "<color=grey>F</color>");
  EXPECT_EQ(IndexToLetterRating(100), "<color=#FF0080>S+</color>");
}

TEST(Tools, VersionsCompareByNumberAndUnreadableOnesAreOldest) {
  // Each entry is older than the next. 2.9.1 before 2.10.0 fails if parts are compared as text,
  // and a missing part counts as older than a zero.
  const char* rising[] = {"", "0.0", "2.0", "2.0.0", "2.9.1", "2.10.0"};
  for (size_t i = 1; i < std::size(rising); ++i) {
    EXPECT_EQ(VersionCompare(rising[i - 1], rising[i]), -1) << rising[i];
    EXPECT_EQ(VersionCompare(rising[i], rising[i - 1]), 1) << rising[i];
  }
  // Equal to the empty version, thus older than any readable one: a single part, a letter, a
  // negative part and five parts.
  for (const char* unreadable : {"9", "9.x", "9.-1", "9.9.9.9.9"})
    EXPECT_EQ(VersionCompare(unreadable, ""), 0) << unreadable;
}

TEST(Tools, NamesAndLabels) {
  // The first letter may take several bytes in UTF-8, and Japanese has no capitals to change to.
  EXPECT_EQ(Ucfirst("set") + Ucfirst("") + Ucfirst("équipe") + Ucfirst("набор"), "SetÉquipeНабор");
  EXPECT_EQ(Ucfirst("świat") + Ucfirst("şans") + Ucfirst("Łuk") + Ucfirst("セット"),
            "ŚwiatŞansŁukセット");
  EXPECT_EQ(RemoveTrailingCaps("jumpAttackSE"), "jumpAttack");
  EXPECT_EQ(RemoveAllNonDigit("1'500 Gold"), "1500");
  EXPECT_EQ(ShortcutToText("Alpha5"), "5");
  EXPECT_EQ(ShortcutToText("LeftControl"), "LCtrl");
  EXPECT_EQ(ShortcutToText("UpArrow"), "Up");
  EXPECT_EQ(ShortcutToText("Mouse0"), "Mouse1");
}

TEST(Tools, ObjectsAreCutOutOfAnAnswer) {
  // The empty object and the one that is never closed are dropped, a nested one stays whole, and a
  // space joins the results.
  EXPECT_EQ(GetJSONFromString(R"(ok {"a":1}, {} {"b":{"c":2}} {"d")"), R"({"a":1} {"b":{"c":2})");
  EXPECT_EQ(GetJSONFromString("No group found."), "");
}

TEST(Tools, FormDetailsLeaveOutThePassword) {
  EXPECT_EQ(GetFormDetailsAsString("user_id=4&password=5e88&mode=a%20b"),
            "Form Details:\nBody Content: user_id=4&password=&mode=a%20b\n");
}

TEST(Tools, GradientsRunFromLightToShadow) {
  const Gradient orange = CreateVertexGradient("orange");
  // The light corner may exceed 1, so it must not be clamped.
  EXPECT_FLOAT_EQ(orange.topLeft.r, 1.3f);
  EXPECT_FLOAT_EQ(orange.bottomRight.r, 0.65f);
  EXPECT_EQ(CreateVertexGradient("#80FF0080").topRight, Color::Bytes(128, 255, 0, 128));
  // Five digits make no colour, so white is used.
  EXPECT_EQ(CreateVertexGradient("#80FF0").topRight, kWhite);
}

TEST(Tools, Facings) {
  EXPECT_EQ(ReverseCardinal("NW"), "SE");
  EXPECT_EQ(ReverseCardinal("E"), "W");
  EXPECT_EQ(ReverseCardinal("up"), "NE");
}

TEST(Tools, TargetsArePulledOntoTheRangeEllipse) {
  // Away from the origin, so that mixing up offsets and positions shows.
  const Vec2 caster{3, 4};
  const auto reached = [&](float range, Vec2 offset, bool keepGoing = false) {
    return CalculateTargetInRange(range, caster + offset, caster, keepGoing) - caster;
  };
  EXPECT_EQ(reached(10, {20, 0}), (Vec2{10, 0}));
  // Vertical reach is shorter: 5.5 for a range of 10.
  EXPECT_NEAR(reached(10, {0, 20}).y, 5.5f, 0.01f);
  EXPECT_EQ(reached(10, {0, 2}), (Vec2{0, 2}));
  EXPECT_NEAR(reached(10, {0, 2}, true).y, 5.5f, 0.01f);
  // A target on the caster gives no direction to extend, so it stays there.
  EXPECT_EQ(reached(10, {}, true), Vec2{});
  EXPECT_EQ(reached(0, {5, 5}), Vec2{});
}

}  // namespace
}  // namespace tharn::Tools
