// A well-travelled account, for pictures and measurements of the sheet.
#pragma once

#include "game/data/cst.h"
#include "support/seeding.h"

namespace tharn::seed {

// For everybody who has that skill.
inline void Mods(Database& db, const std::string& skill, int count) {
  const std::string kinds[] = {"power", "cooldown", "aoe", "castSpeed"};
  // Every row with that name gets its own `count` mods; if there is none, nothing is inserted.
  for (const int skillId : db.All<int>("SELECT id FROM skills WHERE skillName = ?", skill)) {
    for (int i = 0; i < count; ++i) {
      // Tiers go round in threes and kinds in fours, so all twelve pairs occur before one repeats.
      // For i = 4 it is tier 2, amount 0.16 and "power".
      const int tier = 1 + i % 3;
      db.Insert("mods", ModData{.mod_index = i,
                                .tier = tier,
                                .amount = 0.08f * tier,
                                .chosen = kinds[i % 4],
                                .skill_id = skillId});
    }
  }
}

// Wears a whole outfit, and has that many more items, a few pets and more skills.
inline void Hoard(Database& db, int id, int items) {
  Veteran(db, id);
  Gold(db, id, 1234567);
  db.Run("UPDATE accounts SET feed = 42, pet_slots = 3 WHERE id = ?", id);
  db.Run("UPDATE characters SET xp = xp + 900, pve_elo = 760, heat_completed = 3 WHERE id = ?", id);

  for (const char* skill : {"Meteor", "Blizzard", "Heal", "Shield", "Hellfire"}) {
    // The second letter varies the number: 'e' is 101 and gives 3, 'l' is 108 and gives 2.
    Skill(db, id, skill, 2 + skill[1] % 4);
  }
  Offer(db, id);

  // A fixed seed gives the same hoard every time. All rolls share it, so one more or one fewer
  // changes those after it.
  Random random(7);
  const server::Drop drop{.itemLevel = 60, .betterLoots = 400, .skills = {"Meteor", "Heal"}};
  for (const char* slot : {"helm", "chest", "gloves", "pants", "boots", "weapon", "necklace"}) {
    Wear(db, id, server::GiveItem(db, id, server::RollEquipment(random, drop, slot)));
  }
  Wear(db, id, server::GiveItem(db, id, server::MakeArtifact("Faster Projectiles", 3)));
  server::GiveItem(db, id, server::MakeConsumable("Mastery Reset Scroll"));
  // Starts at 1 because the scroll above counts as the first of the `items` that are not worn.
  for (int i = 1; i < items; ++i) {
    // The product is taken before the remainder, so levels run 11, 18 and so on to 67, then start
    // over from 4 at i = 10.
    Item item = server::RollItem(random, {.itemLevel = 4 + i * 7 % 70, .betterLoots = 900});
    if (item.IsArtifact() && i > 20) item = server::RollEquipment(random, drop, "boots");
    server::GiveItem(db, id, item);
  }

  Pet(db, id, "Cerberus", 6, 0);
  Pet(db, id, "Medusa", 3);
  Pet(db, id, "Minos", 2);
  Pet(db, id, "Nimrod", 0);
}

}  // namespace tharn::seed
