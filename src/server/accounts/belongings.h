// Reads what a character owns into its record.
#pragma once

#include "game/data/user_data.h"

namespace tharn::server {

class Database;

// Each takes the character, its account and its build from the record's `id`, `main_id` and
// `current_build`.
void ReadSkills(Database& db, UserData& user);     // equippedSkills, inventorySkills, emptyMods
void ReadEquipment(Database& db, UserData& user);  // equippedItems
void ReadInventory(Database& db, UserData& user);  // inventoryItems, soldItems
void ReadPets(Database& db, UserData& user);       // pets, equippedPets

}  // namespace tharn::server
