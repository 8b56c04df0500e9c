// The game's fixed numbers and tables of names. Prices are in prices.h, and what only concerns
// drawing is in cst_looks.h.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/ordered_map.h"

namespace tharn::Cst {

template <class... Text>
constexpr auto Names(Text... names) {
  return std::array<std::string_view, sizeof...(names)>{names...};
}

// Client and server must be of the same version.
inline constexpr std::string_view VERSION = "2.1.1";

// The web API's endpoints are this path under the server's address, their name and ".php".
inline constexpr std::string_view API_PATH = "/API/2.1.1/";

// Accounts and characters.
inline constexpr int USERNAME_MIN_CHAR = 3;
inline constexpr int PASSWORD_MIN_CHAR = 8;
inline constexpr float PLAYER_UPGRADE_PER_DIFFICULTY = 10;
inline constexpr float HEALTH_UPGRADE_FOR_HARDCORE = 10;
inline constexpr int HEALTH_GAIN_REWARD = 5;
inline constexpr int XP_PER_FEED = 10;
inline constexpr auto CHARACTERS =
    Names("Diana", "Alaric", "Korgar", "Lila", "Talos", "Uruk", "Skelli");
inline constexpr auto CHARACTERS_AT_START = Names("Diana", "Uruk");
// The skins that are bought; every account has the other two.
inline constexpr auto EXTRA_PLAYER_SKINS = Names("Korgar", "Lila", "Talos", "Uruk", "Skelli");

// Rooms.
inline constexpr int MAX_PLAYERS_COMPETITIVE = 4;
inline constexpr int MAX_PLAYERS_SURVIVOR = 3;
inline constexpr int MAX_PLAYERS_IN_LOBBY = 2;
inline constexpr int MAX_SPECS = 2;
inline constexpr int MIN_SURVIVOR_GAMES_FOR_CHECK_LADDER = 5;

// Game modes.
inline constexpr int LAST_THARN = 65;
inline constexpr int FIRST_THARN_ACT_2 = 101;
inline constexpr int FIRST_THARN_ACT_3 = 151;
inline constexpr int LAST_STAGE_SURVIVOR = 17;
inline constexpr int WORLDBOSS_TIME = 60;
inline constexpr int WORLDBOSS_MAX_TIER = 6;
inline constexpr int WORLDBOSS_NUM_ABILITIES = 6;
// The waits that the stages keep however quickly their enemies fall. The server believes no
// report that beats them.
inline constexpr float DEMON_SPIRAL_TIME = 0.3f;          // a demon's spiral, before the demon
inline constexpr float GUARDIAN_SPIRAL_TIME = 0.8f;       // a guardian's
inline constexpr float BEFORE_NEXT_GUARDIAN = 1.5f;       // once the next group of a level is due
inline constexpr float BEFORE_SURVIVOR_GUARDIANS = 2.5f;  // after a stage's last wave
inline constexpr int WAVES_PER_SURVIVOR_STAGE = 5;
// The tiers of the world's guardians: 1 to one of these.
inline constexpr int WORLD_GUARDIAN_TIERS = 10;
inline constexpr int WORLD_BOSS_TIERS = 3;
inline constexpr auto MODES_WITH_XP = Names("survival", "survivor");
inline constexpr auto GAMEMODES_FOR_QUESTS =
    Names("tharn", "competitive", "arena", "worldboss", "survival", "draft");
// In the order of their translated names.
inline constexpr auto GAMEMODES_TO_INDEX = Names("survivor", "training", "survival", "world",
                                                 "arena", "draft", "worldboss", "competitive");
inline constexpr auto maps = Names("fire", "ice", "night");
inline constexpr auto lairs = Names("Cerberus", "Phlegyas", "Nimrod", "Medusa", "Minos",
                                    "Scutarius", "Laminex", "Glacius", "Luci");
// The first level of each lair, and last the level after the final one.
inline constexpr std::array startTharns{1, 6, 11, 16, 22, 29, 36, 45, 55, 66};

// What opens a mode or a feature: cleared Tharn levels in the old progression (9999: never), and
// the character's level in the new one (-1: open from the start).
extern const OrderedMap<std::string, int> tharnsThatUnlockSomething;
extern const OrderedMap<std::string, int> levelsThatUnlockSomething;
// After how many Tharn levels, or survivor games, each hint is shown.
extern const OrderedMap<std::string, int> didYouKnow;
extern const OrderedMap<std::string, int> didYouKnowSurvivor;
// How often each achievement is to be reached.
extern const OrderedMap<std::string, int> ACHIEVEMENTS_MAX_NUM;

// Enemies.
inline constexpr float ENEMY_UPGRADE_PER_DIFFICULTY = 30;
inline constexpr int GLACIUS_UPGRADE_EACH_X_ELO = 160;
inline constexpr int LUCI_UPGRADE_EACH_X_ELO = 250;
inline constexpr int MAX_DEMONS = 15;
inline constexpr int max_num_demons_on_map = 50;
inline constexpr auto ALL_GUARDIANS = Names("Cerberus", "Phlegyas", "Medusa", "Nimrod", "Minos",
                                            "Luci", "Scutarius", "Laminex", "Glacius", "Vulpyro");
inline constexpr auto BOSSES = Names("Luci", "Glacius", "Vulpyro");
inline constexpr auto STRONG_GUARDIANS = Names("Scutarius", "Laminex");
inline constexpr auto ALL_DEMONS_SKINS = Names("eye_spider_red", "scorpion", "wasp", "blue_spider");
// How many of each kind are worth one scorpion. Spawners pick by position, so the order matters.
extern const OrderedMap<std::string, int> DEMONS_NUM_MOD;

// Animations that a unit has.
inline constexpr auto CARDINALS = Names("N", "NE", "E", "SE", "S", "SW", "W", "NW");
inline constexpr auto SKINS_WITH_JUMP = Names("Diana", "Alaric", "Minos", "Skelli");
inline constexpr auto SKINS_WITH_JUMP_ATTACK = Names("Korgar", "Lila", "Uruk");
inline constexpr auto ONE_ANIM_CHARAS = Names("Vulpyro");

// Items.
inline constexpr int ITEM_MAX_MOVESPEED = 10;
inline constexpr int ITEM_MAX_POWER = 15;
inline constexpr int ITEM_MAX_HEALTH = 25;
inline constexpr int FULLSET_NUMBER = 7;
// The number of each named item's picture.
extern const OrderedMap<std::string, int> itemNamedToIndex;
// The best possible rolls.
extern const OrderedMap<std::string, int> UNIQUE_MAX_RANGE;
extern const OrderedMap<std::string, float> ABILITY_MAX_RANGE;

// Skill slots.
inline constexpr int DEFENSE_SLOT = 0;
inline constexpr int FIRST_AUTOCAST_SLOT = 5;
inline constexpr int ULTIMATE_SLOT = 11;
inline constexpr int COMBOBREAKER_SLOT = 12;
inline constexpr int AUTOCAST_SLOT = 13;  // Shared in battle by every skill that casts itself.
inline constexpr int TOO_MANY_ACTIVE_SKILLS = 7;
inline constexpr int MAX_SKILLS_INGAME = 14;

// Skills.
inline constexpr int MAX_MASTERY = 10;
inline constexpr int MAX_BUILDS = 4;  // of one character
inline constexpr int MAX_SKILLMODS = 8;
inline constexpr int MAX_MASTERY_FOR_RESHAPE = 99;
inline constexpr auto ALL_SKILLS_PLAYERS = Names(
    "Teleport", "Dodge", "Meteor", "Fireball", "Fire Trap", "Detonate", "Vortex", "Surge", "Bolt",
    "Lightning Wall", "Implode", "Static Field", "Frost Nova", "Hellfire", "Blizzard", "Ice Pike",
    "Arctic Mist", "Heal", "Cleave", "Crush", "Slash", "Bloody Bite", "Kick", "Charge",
    "Jump Attack", "Grapple", "Shield", "Wildfire Rush", "Smoke", "Electric Shield");
// Not offered to characters of that affinity.
inline constexpr auto SKILLS_REMOVE_FROM_MAGIC =
    Names("Cleave", "Crush", "Slash", "Bloody Bite", "Charge", "Jump Attack");
inline constexpr auto SKILLS_REMOVE_FROM_PHYSICAL =
    Names("Heal", "Surge", "Lightning Wall", "Ice Pike");
inline constexpr auto ALL_BUFFS = Names("Shield", "Wildfire Rush", "Smoke", "Electric Shield");
inline constexpr auto BUFFS_WITH_NO_AMOUNT = Names("Smoke");  // Their strength is their duration.
inline constexpr auto NO_TRAVELING = Names("Charge");         // Casting them makes no effect.

// Battle.
inline constexpr int FIRST_XP_NEEDED = 50;
inline constexpr int XP_INCREASE = 60;
inline constexpr int UTILITY_MULTIPLIER_VS_HEAL = 5;
inline constexpr float EXPLOSION_MAX_RANGE_FOR_CRIT = 1.8f;
inline constexpr int JUMP_ATTACK_FLIP_MASTERY = 5;
inline constexpr float MINIMUM_JUMP_ATTACK_TIME = 0.5f;
inline constexpr float MINIMUM_JUMP_ATTACK_TIME_GUARDIANS = 1.15f;
inline constexpr float LOG_PVP_REDUCTION = 8;
inline constexpr float CDREDUC_DIVIDER = 3;
inline constexpr float SHADE_MULTIPLIER = 0.25f;

// Languages that need the fallback font, that need a smaller menu, and that put a qualifier before
// its noun.
inline constexpr auto LANGUAGES_CHANGE_MATERIAL = Names("japanese", "korean", "chinese", "arabic");
inline constexpr auto LANGUAGES_CHANGE_SIZE_MENU = Names("turkish", "polish");
inline constexpr auto LANGUAGES_REVERSE_ADJECTIV =
    Names("english", "german", "chinese", "japanese", "korean");

}  // namespace tharn::Cst
