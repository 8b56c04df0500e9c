#include "rooms/service/id_table.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

namespace tharn::rooms {
namespace {

// Against a map, as it grows and shrinks again, with removals in every part of the array, and ids
// that crowd together as a network thread's do (the thread's number in the low byte).
TEST(IdTable, FindsWhatIsInItAndNothingElseThroughAnyAddsAndRemoves) {
  std::mt19937 random(7);
  IdTable<int> table;
  std::map<PeerId, int> expected;
  PeerId next = 1;
  for (const size_t target : {600, 0, 300, 20, 900}) {
    while (expected.size() != target) {
      if (expected.size() < target) {
        const PeerId id = next++ << 8 | random() % 3;
        const int value = static_cast<int>(random());
        EXPECT_EQ(table.Add(id, std::make_unique<int>(value)), value);
        expected[id] = value;
      } else {
        const auto gone = std::next(expected.begin(), random() % expected.size());
        table.Remove(gone->first);
        EXPECT_EQ(table.Find(gone->first), nullptr);
        expected.erase(gone);
      }
      ASSERT_EQ(table.size(), expected.size());
      for (const auto& [id, value] : expected) {
        const int* found = table.Find(id);
        ASSERT_TRUE(found && *found == value) << id;
      }
    }
  }
  EXPECT_EQ(table.Find(next << 8), nullptr);
  size_t visited = 0;
  table.ForEach([&](PeerId id, const int& value) {
    EXPECT_EQ(expected.at(id), value);
    ++visited;
  });
  EXPECT_EQ(visited, expected.size());
}

TEST(IdTable, WhatItHoldsStaysWhereItIsAsTheTableGrowsAndShifts) {
  IdTable<int> table;
  const int& first = table.Add(1, std::make_unique<int>(1));
  for (PeerId id = 2; id < 1000; ++id) table.Add(id, std::make_unique<int>(static_cast<int>(id)));
  for (PeerId id = 2; id < 1000; id += 2) table.Remove(id);
  EXPECT_EQ(table.Find(1), &first);
  table.Remove(12345);
  table.Remove(2);
  EXPECT_EQ(table.size(), 500u);
}

}  // namespace
}  // namespace tharn::rooms
