/*
 * Pins down what the JSON reader accepts, what it refuses and what the writer puts out. Parse is
 * strict and answers malformed text with an empty optional, while ParseCommented allows comments
 * and throws an error that gives the position. The writer is tested separately, against exact
 * text.
 */
#include "base/json.h"

#include <gmock/gmock.h>

#include <cmath>

namespace tharn {
namespace {

using testing::HasSubstr;

TEST(Json, ReadsEveryKindOfValueInOrder) {
  // The text starts with a byte order mark and ends in a line break, and both are skipped. The
  // name "a" comes twice and both members are kept, which makes four items: lookup by name finds
  // the first, and the second is reached only by index, as items[2] with -2.5e1 = -25.
  const std::optional<Json> json = Json::Parse(
      "\xEF\xBB\xBF {\"b\": [true, false, null, {}], \"a\": \"x\", \"a\": -2.5e1, \"c\": "
      "[[]]}\r\n");
  ASSERT_TRUE(json);
  ASSERT_EQ(json->size(), 4u);
  EXPECT_EQ(json->items[0].key, "b");
  EXPECT_EQ((*json)["b"].size(), 4u);
  EXPECT_TRUE((*json)["b"][0].Bool());
  EXPECT_TRUE((*json)["b"][2].IsNull());
  EXPECT_TRUE((*json)["b"][3].IsObject());
  EXPECT_EQ((*json)["a"].Text(), "x") << "the first of two members of one name";
  EXPECT_EQ(json->items[2].number, -25);
  EXPECT_TRUE((*json)["c"][0].IsArray());
}

TEST(Json, NumbersAreReadAsWrittenWithinWhatADoubleHolds) {
  // Too small a number becomes 0, as 1e-400 does, but too large a one is malformed, as 1e400 is in
  // the test of malformed texts. Whole numbers beyond 64 bits are still read, as the nearest
  // double.
  const std::pair<const char*, double> cases[] = {
      {"0", 0},
      {"-0", 0},  // a whole number has no sign of zero
      {"-0.0", -0.0},
      {"12", 12},
      {"1E+2", 100},
      {"1e-2", 0.01},
      {"-9223372036854775808", -9223372036854775808.0},
      {"18446744073709551615", 18446744073709551615.0},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"1e-400", 0},
  };
  for (const auto& [text, value] : cases) {
    const std::optional<Json> json = Json::Parse(text);
    ASSERT_TRUE(json) << text;
    EXPECT_EQ(json->number, value) << text;
    // Needed besides the comparison above, because 0.0 == -0.0 holds and would hide a lost sign.
    EXPECT_EQ(std::signbit(json->number), std::signbit(value)) << text;
  }
}

TEST(Json, TextsUnescapeAndMustBeUtf8) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u00e9\u65E5\ud83d\ude00")", "é日😀"},
      {"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\"", "é€😀\x7F"},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Json::Parse(text).value().text, value) << text;
  // The length 3 is given because a plain C string would end at the zero character.
  EXPECT_EQ(Json::Parse(R"("a\u0000b")").value().text, std::string("a\0b", 3));
}

TEST(Json, MalformedTextGivesNothing) {
  // Nesting is limited to 64 levels. The text with 64 must parse and the one with 65 must not,
  // which fixes the limit from both sides.
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  const std::string deepest = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(Json::Parse(deepest));
  // Among these are halves of surrogate pairs, raw control characters in a text, and UTF-8 that is
  // overlong, cut short, an encoded surrogate or beyond U+10FFFF. Anything after the value is
  // refused too, even behind a zero byte, and so are comments, which only ParseCommented takes.
  for (const std::string& text : std::vector<std::string>{"",
                                                          " ",
                                                          "\xEF\xBB",
                                                          "nul",
                                                          "truex",
                                                          "[1,]",
                                                          "{\"a\":1,}",
                                                          "{a:1}",
                                                          "{\"a\" 1}",
                                                          "[1 2]",
                                                          "01",
                                                          "-",
                                                          "1.",
                                                          ".5",
                                                          "+1",
                                                          "1e",
                                                          "1e+",
                                                          "0x1",
                                                          "NaN",
                                                          "1e400",
                                                          "-1e400",
                                                          "\"a",
                                                          "\"\t\"",
                                                          "\"\\x\"",
                                                          "\"\\u12\"",
                                                          "\"\\ud83d\"",
                                                          "\"\\ud83dx\"",
                                                          "\"\\ude00\"",
                                                          "\"\\ud83d\\u0041\"",
                                                          "\"\xff\"",
                                                          "\"\xC0\x80\"",
                                                          "\"\xED\xA0\x80\"",
                                                          "\"\xF4\x90\x80\x80\"",
                                                          "\"\xE2\x82\"",
                                                          "1 2",
                                                          std::string("1\0x", 3),
                                                          "// note\n1",
                                                          deep}) {
    EXPECT_FALSE(Json::Parse(text)) << text;
  }
}

TEST(Json, WriterPutsCommasAndQuotesBetweenEveryKindOfValue) {
  JsonWriter out;
  out.BeginObject().Key("a").Value(1).Key("b").BeginArray();
  // JSON has no NaN, so it is written as 0. A float prints with the digits it needs as a float:
  // 0.12f gives 0.12 and not the longer digits of the same value as a double.
  out.Value(-7).Value(int64_t{1} << 40).Value(0.12f).Value(2.5).Value(NAN).Value(true).Null();
  // An empty view without any data still writes "" and not null. The byte \xff is not valid UTF-8
  // and comes out as U+FFFD, so the result can be parsed again.
  out.Value("").Value(std::string_view{}).Value("q\"\\\x01\xff").BeginObject().EndObject();
  out.BeginArray().EndArray().EndArray().Key("c\"").BeginObject().Key("").Value("x").EndObject();
  out.Key("d").Raw("[1]").EndObject();
  EXPECT_EQ(out.Take(), R"({"a":1,"b":[-7,1099511627776,0.12,2.5,0,true,null,"","","q\"\\\u0001)"
                        "\uFFFD"
                        R"(",{},[]],"c\"":{"":"x"},"d":[1]})");
}

TEST(Json, FilesThatPeopleEditMayHoldCommentsAndSayWhereTheyGoWrong) {
  const Json json = Json::ParseCommented("// top\n{\"a\" /* x */ : [1, /**/ 2] // end\n}\n//");
  EXPECT_EQ(json["a"][1].Int(), 2);
  // Lines and columns count from 1: the bracket after the trailing comma is the third character of
  // the third line.
  EXPECT_THAT([] { Json::ParseCommented("{\n  \"a\": [1,\n  ]\n}"); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("line 3, column 3")));
  for (const char* text : {"/* open", "/ 1", "1 /"}) {
    EXPECT_THROW(Json::ParseCommented(text), std::runtime_error) << text;
  }
}

}  // namespace
}  // namespace tharn
