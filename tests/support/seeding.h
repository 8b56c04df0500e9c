// Sets a scene in the server's storage, for tests that link the server. Refresh the client after.
//
//   seed::Veteran(db, characterId);
//   seed::Gold(db, accountId, 9000);
//   const Item helm = seed::Equipment(db, accountId, "helm", 60);
#pragma once

#include "base/random.h"
#include "game/data/user_data.h"
#include "server/items/inventory.h"
#include "server/rules/item_rolls.h"
#include "server/rules/pet_growth.h"
#include "server/skills/builds.h"
#include "server/storage/database.h"

namespace tharn::seed {

using server::Database;

inline void Gold(Database& db, int accountId, int gold) {
  db.Run("UPDATE accounts SET gold = ? WHERE id = ?", gold, accountId);
}

// With the XP that fits. 25 opens every mode.
inline void Level(Database& db, int characterId, int level) {
  db.Run("UPDATE characters SET level = ?, xp = ? WHERE id = ?", level,
         UserData::XPToReachLevel(level), characterId);
}

// Puts the character on the Tharn progression, with that many levels won.
inline void Tharns(Database& db, int characterId, int cleared) {
  db.Run(
      "UPDATE characters SET is_old_system = 1, level = 1, xp = 0, tharn = ?1, "
      "total_tharn_rating = 80 * ?1 WHERE id = ?2",
      cleared, characterId);
  for (int tier = 1; tier <= cleared; ++tier)
    db.Insert("tharn_results", TharnResult{},
              {{"user_id", characterId}, {"tier", tier}, {"result", 1}, {"rating", 80}});
}

// Into the first free slot, or the new mastery of a skill that the character has.
inline void Skill(Database& db, int characterId, std::string_view name, int mastery = 1) {
  const auto build = server::Build::Current(server::LoadCharacter(db, characterId));
  server::LearnSkill(db, build, name, mastery, server::AllSkillSlots());
}

// A choice that waits on the sheet.
inline void Offer(Database& db, int characterId,
                  server::OfferKind kind = server::OfferKind::NewSkill) {
  server::AddOfferToEveryBuild(db, server::LoadCharacter(db, characterId), kind);
}

// A rolled item in the inventory. From a worth of 50 it goes on the market when it is sold.
inline Item Equipment(Database& db, int accountId, std::string_view slot = "helm", int worth = 20) {
  Random random(worth);
  Item item = server::RollEquipment(random, {.itemLevel = worth}, slot);
  item.gear_power = worth;
  return server::GiveItem(db, accountId, item);
}

inline void Wear(Database& db, int characterId, const Item& item, int subslot = 0) {
  server::WearItem(db, server::LoadCharacter(db, characterId), item, subslot);
}

// Level 0 is an egg, and from level 2 it can breed. A `subslot` from 0 equips it.
inline PetData Pet(Database& db, int accountId, std::string_view kind = "Cerberus", int level = 1,
                   int subslot = -1) {
  Random random(1);
  PetData pet = server::MakeEgg(random, kind, 1);
  if (level > 0) server::GrowPet(random, pet, PetData::GetXpForLevel(level), {});
  pet.user_id = accountId;
  pet.subslot = subslot;
  pet.levelup = pet.breed_gained = 0;
  pet.newSkill = pet.upgradedSkill = "";
  pet.id = db.Insert("pets", pet);
  return pet;
}

// Wins any fight quickly and cannot be killed in one. Its progress stays as it is.
inline void Strong(Database& db, int characterId) {
  db.Run("UPDATE characters SET maxHealth = 100000 WHERE id = ?", characterId);
  db.Run("UPDATE skills SET mastery = 6 WHERE user_id = ?", characterId);
  Item weapon = Equipment(db, server::LoadCharacter(db, characterId).main_id, "weapon", 500);
  weapon.power = 5000;
  weapon.range = weapon.aoe = weapon.castSpeed = 100;
  db.Update("items", weapon);
  Wear(db, characterId, weapon);
}

// Dressed in a skin that its account has bought, as an account can start only in a few.
inline void Skin(Database& db, int characterId, std::string_view skin) {
  db.Run("UPDATE characters SET skin = ? WHERE id = ?", skin, characterId);
  db.Run(
      "INSERT OR IGNORE INTO skins (user_id, skin) SELECT main_id, ? FROM characters WHERE id = ?",
      skin, characterId);
}

// A survivor character past the tutorial, with every mode open.
inline void Veteran(Database& db, int characterId) {
  Level(db, characterId, 25);
  db.Run("UPDATE characters SET num_survivor_games = 10 WHERE id = ?", characterId);
}

}  // namespace tharn::seed
