// The rich texts that describe items, pets and mods.
#pragma once

#include <string>
#include <string_view>

namespace tharn {

class SkillRules;
class Texts;
struct Item;
struct ModData;
struct PetData;
struct UnitStats;
struct UserData;

std::string Colored(std::string_view text, std::string_view color);
bool HasEquipped(const UserData& user, std::string_view skillName);

std::string ItemName(const Item& item, const Texts& texts, bool withColors);
// Everything that the item gives, and how much of it reaches the account's skills and sets.
std::string ItemStatsText(const Item& item, const UserData& user, const Texts& texts);
// `number` is 0, 1 or 2, for two, four and six pieces.
std::string SetBonuses(std::string_view setName, int number, const Texts& texts);

// A line for each stat, with its gain over `before` if that is given.
std::string PetStatsText(const UnitStats& stats, const Texts& texts,
                         const UnitStats* before = nullptr);
// The stats of a hatched pet, its meals, its prospects and its skills.
std::string PetDetailsText(const PetData& pet, bool showUpgrade, bool ownerHasMeals,
                           const Texts& texts);
std::string PetBreedingText(const PetData& pet, const Texts& texts);
// What a pet's new level has brought.
std::string PetLevelupText(const PetData& pet, const Texts& texts);

// "+15% Area", as an item words it.
std::string OutputItemMod(std::string_view modType, float amount, const Texts& texts);
// The same for a skill's card, cut to `maxChara` (-1: never), and in a second line the range of the
// mod's tier, at `size` per cent and in that colour.
std::string GetModDetails(const ModData& mod, const SkillRules& skill, const Texts& texts, int size,
                          std::string_view color, int maxChara);

}  // namespace tharn
