#include "game/localisation/collation.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tharn {
namespace {

std::vector<std::string> SortedIn(const char* language, std::vector<std::string> words) {
  const Collation order(language);
  std::ranges::stable_sort(words, [&](const auto& a, const auto& b) { return order(a, b); });
  return words;
}

// Accented initials take their place in the alphabet, not after Z; Turkish letters have their own.
TEST(Collation, SortsAsTheLanguageReads) {
  using testing::ElementsAre;
  EXPECT_THAT(SortedIn("french", {"Éclair", "Vortex", "Esquive", "écrasement", "Drain de vie"}),
              ElementsAre("Drain de vie", "Éclair", "écrasement", "Esquive", "Vortex"));
  EXPECT_THAT(SortedIn("turkish", {"Zırh", "Çizme", "Silah", "Şimşek", "Cehennem", "İyileştirme",
                                   "Işınlanma", "Hücum"}),
              ElementsAre("Cehennem", "Çizme", "Hücum", "Işınlanma", "İyileştirme", "Silah",
                          "Şimşek", "Zırh"));
  EXPECT_THAT(SortedIn("german", {"Zermalmen", "Überladung", "Tritt"}),
              ElementsAre("Tritt", "Überladung", "Zermalmen"));
  // A language without rules of its own still keeps accents with their letter.
  EXPECT_THAT(SortedIn("klingon", {"Zed", "Éclair", "Ezra"}), ElementsAre("Éclair", "Ezra", "Zed"));
}

TEST(Collation, EqualWordsAreNeitherBeforeTheOther) {
  const Collation french("french");
  EXPECT_FALSE(french("Charge", "Charge"));
  EXPECT_TRUE(french("", "A"));
  EXPECT_FALSE(french("A", ""));
}

}  // namespace
}  // namespace tharn
