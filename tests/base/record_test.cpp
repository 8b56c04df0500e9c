/*
 * Tests how structs that list their fields in THARN_RECORD turn into JSON and back, and how fields
 * are reached by name. Gem and Bag between them hold numbers, texts, nested records, optionals,
 * lists and maps.
 */
#include "base/record.h"

#include <gmock/gmock.h>

namespace tharn {
namespace {

struct Gem {
  int size = 3;
  // Its JSON name is "delete", a C++ keyword, so the member carries an underscore that the text
  // does not.
  std::string delete_;
  THARN_RECORD(size, delete_)
};

struct Bag {
  int gold = 0;
  float weight = 1.5f;
  bool open = false;
  std::string name;
  Gem best;
  std::optional<Gem> spare;
  std::vector<Gem> gems;
  OrderedMap<std::string, int> counts;
  THARN_RECORD(gold, weight, open, name, best, spare, gems, counts)
};

TEST(Record, ReadsLooselyTypedAnswersInAnyOrder) {
  // Values are converted where that makes sense: "12" to 12, 1 to true, 7 to "7". A null or absent
  // member keeps its default, and unknown ones are skipped.
  const auto bag = FromJson<Bag>(
      R"({"gems":[{"delete":"x"}],"open":1,"other":[1],"gold":"12","name":7,"weight":null})");
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->gold, 12);
  EXPECT_EQ(bag->weight, 1.5f);
  EXPECT_TRUE(bag->open);
  EXPECT_EQ(bag->name, "7");
  EXPECT_EQ(bag->best.size, 3);
  EXPECT_FALSE(bag->spare);
  EXPECT_EQ(bag->gems.at(0).delete_, "x");
  // Too large a number is clamped and not refused.
  EXPECT_EQ(FromJson<Bag>(R"({"gold":1e99})")->gold, std::numeric_limits<int>::max());
}

TEST(Record, RefusesWhatIsNotAFittingObject) {
  // The deep nesting sits in a member that Bag does not have, so skipped values are checked as
  // well.
  const std::string deep =
      R"({"other":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (const std::string& text : std::vector<std::string>{
           "", "[]", "7", "null", "<html>", R"({"gold":1)", R"({"gold":1}x)", R"({"gold":"much"})",
           R"({"gems":{}})", R"({"gems":[1]})", R"({"name":[]})", "{\"name\":\"\xff\"}", deep}) {
    EXPECT_FALSE(FromJson<Bag>(text)) << text.substr(0, 40);
  }
}

TEST(Record, WhatIsWrittenReadsBackTheSame) {
  Bag bag{.gold = -5, .weight = 0.1f, .name = "\"é\"\n\\", .spare = Gem{}, .gems = {{.size = 9}}};
  bag.counts.Set("z", 1);
  bag.counts.Set("a", 2);
  for (const Defaults defaults : {Defaults::Write, Defaults::Omit}) {
    // Omitted defaults come back from the member initialisers, so both forms read back to the same
    // record.
    EXPECT_EQ(ToJson(FromJson<Bag>(ToJson(bag, defaults)).value()), ToJson(bag));
  }
  EXPECT_THAT(ToJson(bag), testing::HasSubstr(R"("counts":{"z":1,"a":2})"));
  EXPECT_EQ(ToJson(Gem{.delete_ = "a\xff"}, Defaults::Omit), "{\"delete\":\"a\uFFFD\"}");
}

TEST(Record, CopiesOnlyTheNamedFields) {
  Bag to;
  CopyFields(Bag{.gold = 4, .name = "Sack"}, to, [](auto name) { return name == "name"; });
  EXPECT_EQ(to.gold, 0);
  EXPECT_EQ(*FieldByName<std::string>(to, "name"), "Sack");
  // A field of another type gives null, not a conversion.
  EXPECT_EQ(FieldByName<int>(to, "name"), nullptr);
}

}  // namespace
}  // namespace tharn
