// The balance table: every number that decides how quickly a player gets on. Prices are in
// game/data/prices.h, because the client shows them. Chances are fractions; "better loots" is in
// percent, as on the sheet.
#pragma once

#include <array>

namespace tharn::server::balance {

// A value that rises in equal steps.
struct Line {
  int base;
  int step;

  constexpr int At(int steps) const { return base + step * steps; }
};

// Survivor runs. Lines rise with the stage. A player of ordinary skill clears one stage in a first
// run and five or more by the twentieth, and reaches level 25, where the last mode opens, in some
// twenty-five runs.
inline constexpr Line kStageXp{150, 230};
inline constexpr Line kStageGold{20, 10};
inline constexpr float kGainPerHeat = 0.35f;
inline constexpr std::array kBossStages{5, 11, 17};
inline constexpr int kStagesForAnItem = 2;
inline constexpr int kItemsForAWholeRun = 3;
inline constexpr float kTreasureChance = 0.45f;  // of a guardian that is no boss
inline constexpr int kNoHitStageBetterLoots = 25;
inline constexpr int kNoHitBetterLoots = 50;
inline constexpr int kParRunSeconds = 30 * 60;  // a whole run that is quicker earns better loots

// Character levels.
inline constexpr int kMaxLevel = 200;
inline constexpr int kLastLevelWithNewSkills = 16;  // even levels teach one, all others upgrade one
inline constexpr int kBetterLootsPerLevel = 2;
inline constexpr int kLevelsPerToken = 10;

// Tharn levels. Lines rise with the level.
inline constexpr Line kTharnGold{40, 12};
inline constexpr int kBetterLootsPerTharn = 1;
inline constexpr int kLairBossBetterLoots = 100;
inline constexpr std::array kTharnsWithToken{21, 44, 65};
inline constexpr int kTharnWithPotion = 35;  // by now a player knows what they would rather have
inline constexpr int kPveRatingPerActPercent = 3;
struct SkipRule {
  int upToLevel;
  int fails;
};
inline constexpr SkipRule kSkipRules[] = {{15, 3}, {24, 4}, {34, 5}, {44, 6}, {64, 8}, {65, 20}};

// The other modes.
struct Purse {
  int xp;
  int gold;
  int meals;
};
inline constexpr Purse kHelperPurse{200, 80, 0};
inline constexpr Purse kWorldGuardianPurse{120, 40, 0};
inline constexpr Purse kSurvivalMinutePurse{500, 250, 3};
inline constexpr Purse kWorldBossPurse{800, 600, 12};
inline constexpr Purse kHuntWonPurse{1200, 450, 2};
inline constexpr Purse kArenaWonPurse{900, 350, 2};
inline constexpr Purse kLostPurse{200, 60, 0};
inline constexpr int kWorldBossBetterLoots = 400;  // for the day's best; the last gets a quarter
inline constexpr int kWorldBossItemLevels = 20;
inline constexpr Line kItemLevelOfCharacter{10, 2};
inline constexpr int kBrawlBetterLoots = 100;
inline constexpr int kArenaRatingSwing = 32;
inline constexpr std::array kBotLeagueRatings{0, 150, 400};

// Gold on the ground: how many heaps a game may drop, and the size of one by item level.
inline constexpr int kGoldHeapsInARun = 160;
inline constexpr int kGoldHeapsInAFight = 12;
inline constexpr float kHeapGold = 8, kHeapGoldPerItemLevel = 0.4f;

// Drafts. Lines rise with the draft level, which counts from 0.
inline constexpr int kDraftLevels = 10;
inline constexpr int kDraftHealLevel = 5;
inline constexpr int kDraftHealth = 300;
inline constexpr int kDraftOpeningSkills = 4;
inline constexpr int kDraftPicksPerLevel = 3;
inline constexpr int kDraftRerolls = 2;
inline constexpr Line kDraftGold{100, 50};
inline constexpr Line kDraftBetterLoots{10, 6};  // for a level rated 100
inline constexpr int kDraftLevelsPerItem = 2;

// Items. An item's level says how hard it was to get; its worth is what it turned out to be.
inline constexpr int kMaxItemLevel = 150;
inline constexpr float kBaseWorth = 12, kWorthPerItemLevel = 0.6f;
inline constexpr float kLuckyChance = 0.15f, kLuckyFactor = 1.7f;  // and again, up to three times
inline constexpr float kArtifactChance = 0.07f;
inline constexpr float kSetChance = 0.06f;
inline constexpr float kUniqueChance = 0.012f;
inline constexpr int kLeastLevelForSets = 8;
inline constexpr int kMaxArtifactLevel = 10;
inline constexpr int kGoldPerWorth = 2;  // what selling pays at once
inline constexpr int kSoldKept = 30;     // sales and deleted pets that can still be taken back
inline constexpr int kMarketHours = 72;

// Skills.
inline constexpr std::array kModTierChances{0.6f, 0.3f, 0.1f};

// Pets.
inline constexpr float kBossEggChance = 0.01f;
inline constexpr int kShopBossPetTier = 3;
inline constexpr int kNewbornMeals = 24;
inline constexpr std::array kBreedingLevels{2, 15};
inline constexpr int kPetXpPerMinute = 8;
inline constexpr int kMaxPetXpPerGame = 300;

}  // namespace tharn::server::balance
