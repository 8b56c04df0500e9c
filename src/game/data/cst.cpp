/*
 * Defines lookup tables keyed by text: when things unlock, when tips are due, and the numbers that
 * go with items, abilities, achievements and demons. `unlock_notices.cpp` reads the first four,
 * mostly by exact match, so a number that the player's count does not hit keeps its entry quiet.
 * The maps are built at run time during start-up, so another file's static initialiser cannot
 * count on them being ready.
 */
#include "game/data/cst.h"

namespace tharn::Cst {

const OrderedMap<std::string, int> tharnsThatUnlockSomething{
    {"Ultimate", 0},  {"TrainingGrounds", 5},  {"ComboBreaker", 0},   {"Worldboss", 30},
    {"Survival", 44}, {"Draft", 54},           {"Competitive", 9999}, {"World", 65},
    {"Arena", 65},    {"DefenseSkills", 9999}, {"Quests", 9999},
};

// After a run the modes compare these with the account's level, so "Arena" is reached at 15 and
// above. "Ultimate" and "ComboBreaker" are matched against the number of runs instead, and -1
// keeps them from matching.
const OrderedMap<std::string, int> levelsThatUnlockSomething{
    {"Ultimate", -1}, {"TrainingGrounds", -1}, {"ComboBreaker", -1}, {"Worldboss", 5},
    {"Survival", 20}, {"Draft", 25},           {"Competitive", 10},  {"World", -1},
    {"Arena", 15},    {"DefenseSkills", -1},   {"Quests", -1},
};

// "MobilePointer" has no entry here, so the milestone check brings the pointer tip only after
// runs.
const OrderedMap<std::string, int> didYouKnow{
    {"Teleport", 4},    {"FullAuto", 8},    {"Crits", 3},
    {"StayPressed", 6}, {"RightClick", 11}, {"MoveSkills", 16},
};

const OrderedMap<std::string, int> didYouKnowSurvivor{
    {"Teleport", 2},   {"FullAuto", -1},  {"Crits", 1},         {"StayPressed", 3},
    {"RightClick", 4}, {"MoveSkills", 5}, {"MobilePointer", 4},
};

const OrderedMap<std::string, int> ACHIEVEMENTS_MAX_NUM{
    {"Max Range Projectile Hit", 15},
    {"5 Enemies hit in 1 Hit", 22},
    {"10 Enemies hit in 1 Hit", 10},
    {"15 Enemies hit in 1 Hit", 6},
};

const OrderedMap<std::string, int> DEMONS_NUM_MOD{
    {"blue_spider", 4},
    {"eye_spider_red", 2},
    {"wasp", 2},
    {"scorpion", 1},
};

// The numbers do not follow the order of the list: 25 to 28 stand between 11 and 12. Each number
// from 0 to 28 is used once, so 29 is the next free one.
const OrderedMap<std::string, int> itemNamedToIndex{
    {"Arcane Foresight", 0},
    {"Curseweaver's Grimoire", 1},
    {"Eternal Hourglass", 2},
    {"Gravity's Favor", 3},
    {"Prismatic Talisman", 4},
    {"Rubyred Heart", 5},
    {"Sabertooth Pendant", 6},
    {"Sharpstar Handle", 7},
    {"Tear of the World-Tree", 8},
    {"Tidalpush Talisman", 9},
    {"Voidgaze Mask", 10},
    {"Windwhisper Bolts", 11},
    {"Sorcerer's Eye", 25},
    {"Thunderstruck", 26},
    {"Ironclad", 27},
    {"Leafwalker", 28},
    {"Frostburn", 12},
    {"Sacred Armor", 13},
    {"Shako", 14},
    {"Stones of Jordan", 15},
    {"Thunder Fury", 16},
    {"War Travelers", 17},
    {"Ethereal Weave", 18},
    {"Mastery Reset Scroll", 19},
    {"Skill Reset Potion", 20},
    {"Alternate Build", 21},
    {"Egg", 22},
    {"Feed", 23},
    {"Mastery", 24},
};

const OrderedMap<std::string, int> UNIQUE_MAX_RANGE{
    {"Shako", 100},    {"War Travelers", 50}, {"Sacred Armor", 50},
    {"Frostburn", 70}, {"Ethereal Weave", 2},
};

// Apart from "Better Loots", these names also appear in the ability table of `account_totals.cpp`,
// so a renamed ability has to change in both places.
const OrderedMap<std::string, float> ABILITY_MAX_RANGE{
    {"Faster Projectiles", 10},   {"Faster Drops", 5},     {"Faster Cast Speed", 5},
    {"Projectile Knockback", 10}, {"Longer Durations", 5}, {"Better Buffs", 5},
    {"Better Debuffs", 5},        {"Longer Stuns", 5},     {"Piercing Projectiles", 1},
    {"Revive once", 5},           {"Better Loots", 40},    {"Stronger Backstabs", 5},
    {"Stronger Magic Crits", 5},  {"Stun Resist", 5},      {"Knockback Resist", 5},
    {"Slow Resist", 5},
};

}  // namespace tharn::Cst
