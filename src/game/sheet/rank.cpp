/*
 * Turns a rating into a named rank, its stars and the progress towards the next star. The last
 * band whose start the rating reaches decides both the name and the rating that a star takes.
 */
#include "game/sheet/rank.h"

#include "base/strings.h"
#include "game/data/tools.h"
#include "game/localisation/text_keys.h"

namespace tharn {
namespace {

struct Band {
  int start;
  int step;  // rating for each star
  std::string ItemTexts::* name;
  const char* suffix = "";
};

constexpr int kFirstRankIndex = 2;
constexpr Band kBands[] = {
    {0, 16, &ItemTexts::uncommon},         {100, 33, &ItemTexts::rare},
    {300, 50, &ItemTexts::epic},           {600, 66, &ItemTexts::legendary},
    {1000, 166, &ItemTexts::heroic},       {2000, 250, &ItemTexts::astrine},
    {3500, 400, &ItemTexts::astrine, "+"},
};
constexpr int kTopBand = std::size(kBands) - 1;
constexpr int kBeyondTheLastStar = 10000;

}  // namespace

Rank RankAndStar(int pveElo, const TextKeys& texts, bool firstletter) {
  int index = kTopBand;
  while (index > 0 && pveElo < kBands[index].start) --index;
  const Band& band = kBands[index];

  std::string name = texts.*band.name;
  // Decoded first, so that an initial of several bytes is not cut apart.
  if (firstletter) name = Tools::Ucfirst(EncodeUtf8(DecodeUtf8(name).substr(0, 1)));
  // A rating of 430 falls in the band from 300: 130 / 50 gives 2 stars, with 30 of 50 towards the
  // third.
  const int stars = (pveElo - band.start) / band.step;
  return {.name = name + band.suffix,
          .stars = stars,
          .rankIndex = kFirstRankIndex + index,
          .currentEloInStar = pveElo - band.start - band.step * stars,
          .totalEloNeededForNextStar =
              index == kTopBand && stars == 5 ? kBeyondTheLastStar : band.step};
}

}  // namespace tharn
