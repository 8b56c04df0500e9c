/*
 * Checks the small helpers for numbers, texts, dates, colours and digests against fixed results,
 * with emphasis on input that must be refused. The parsers take the whole text or give nothing.
 */
#include <gtest/gtest.h>

#include "base/color.h"
#include "base/crypto.h"
#include "base/date.h"
#include "base/maths.h"
#include "base/strings.h"

namespace tharn {
namespace {

TEST(Numbers, RoundHalfToEvenAndPrintSevenDigits) {
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  EXPECT_EQ(RoundToInt(NAN), 0);
  // Seven significant digits hide float noise, so 0.1f + 0.2f prints as 0.3. Further digits are
  // rounded to zeros, and there is neither an exponent nor a negative zero.
  const std::pair<float, const char*> cases[] = {{0.1f + 0.2f, "0.3"},   {-0.f, "0"},
                                                 {100, "100"},           {1 / 3.f, "0.3333333"},
                                                 {12345678, "12345680"}, {0.00001f, "0.00001"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ToText(value), text);
}

TEST(Numbers, GroupDigitsAsTheDeviceDoes) {
  // Sizes count from the right and the last one repeats: {3, 2} gives 12,34,56,789. A size of 0
  // ends the grouping, so {3, 0} sets a single separator, and no sizes mean none at all.
  const DigitGrouping english, swiss{.separator = "\u00A0"}, french{.separator = "\u202F"},
      indian{.sizes = {3, 2}}, once{.separator = ".", .sizes = {3, 0}}, none{.sizes = {}};
  const struct {
    const DigitGrouping& grouping;
    int64_t value;
    const char* text;
  } cases[] = {
      {english, -123456, "-123,456"},
      {english, 1234567, "1,234,567"},
      {english, 999, "999"},
      {english, -1000, "-1,000"},
      {swiss, 12000, "12'000"},
      {french, 12000, "12\u202F000"},
      {indian, 123456789, "12,34,56,789"},
      {once, 123456789, "123456.789"},
      {none, 123456789, "123456789"},
  };
  for (const auto& [grouping, value, text] : cases) EXPECT_EQ(WithThousands(value, grouping), text);
}

TEST(Numbers, ParseOnlyWholeTexts) {
  EXPECT_EQ(ParseInt(" -12\n"), -12);
  // Space around a number is fine, but 99999999999 does not fit an int.
  for (const char* text : {"", "12x", "1.5", "99999999999", "+-1"}) EXPECT_FALSE(ParseInt(text));
  for (const char* text : {"nan", "inf", "1e999"}) EXPECT_FALSE(ParseNumber(text));
}

TEST(Strings, FillLeavesStrayBracesAndDoesNotRescanValues) {
  // The value put in for {0} is itself "{1}" and must stay as it is. {2} has no argument and is
  // left alone.
  EXPECT_EQ(Fill("{1} {0} {2} {x} {", "{1}", 0.5f), "0.5 {1} {2} {x} {");
}

TEST(Strings, InvalidUtf8IsReplacedByteByByte) {
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("aé日😀")), "aé日😀");
  for (const char* text : {"\xC0\x80", "\xED\xA0\x80", "\xE6\x97", "\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(IsValidUtf8(text));
    // One replacement for each byte, so the two bytes of a cut-off character give two.
    EXPECT_EQ(DecodeUtf8(text), std::u32string(std::strlen(text), U'\uFFFD'));
  }
}

TEST(Dates, ParseOnlyRealDates) {
  // One day of 86400 seconds and one second more, so the date is read as UTC.
  EXPECT_EQ(ParseDate("1970-01-02 00:00:01"), 86401);
  for (const char* text : {"", "2025-02-30 00:00:00", "2025-03-07", "0000-00-00 00:00:00"}) {
    EXPECT_FALSE(ParseDate(text)) << text;
  }
}

TEST(Colors, ParseHexOfEachLength) {
  // Each digit of the short form is doubled, f80 to FF8800. With eight digits the last two are the
  // alpha.
  EXPECT_EQ(Color::Parse("#f80")->ToHex(), "#FF8800");
  EXPECT_EQ(Color::Parse("#10203000")->a, 0);
  for (const char* text : {"#", "#12345", "#12345g", "mauve"}) EXPECT_FALSE(Color::Parse(text));
}

TEST(Crypto, DigestMatchesThePublishedVector) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace tharn
