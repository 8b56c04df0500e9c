/*
 * Sets up survivor battles with an emptied arena and fills them with chosen enemies, loot and
 * skills. NewFighter makes the players, StartEmptyBattle brings them together and clears the
 * scene, and the spawning functions or StartHeavyFight then add to it. Objects are created through
 * the room master's client and in its world, and the references returned are to the master's
 * copies.
 */
#include "support/game/staged_fight.h"

#include <algorithm>

#include "base/lists.h"
#include "engine/platform/preferences.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/units/ai_manager.h"
#include "game/units/demon.h"
#include "game/units/lifewell.h"
#include "game/units/loot.h"
#include "game/units/map.h"
#include "game/units/player.h"
#include "game/units/player_status.h"
#include "rooms/client/client.h"
#include "support/game/autopilot.h"
#include "support/seeding.h"

namespace tharn {
namespace {

constexpr int kEndlessHealth = 90000;
constexpr int kFirstAutocastSlot = 5;
// Tried in this order, so a low limit on skills takes the earlier names.
constexpr const char* kAddedSkills[] = {"Meteor",         "Frost Nova", "Bolt",      "Static Field",
                                        "Blizzard",       "Shield",     "Fire Trap", "Arctic Mist",
                                        "Lightning Wall", "Hellfire",   "Cleave",    "Implode",
                                        "Detonate",       "Crush"};

template <class T>
T& Spawn(Gamer& master, const std::string& name, Vec2 position, rooms::Values data) {
  // The return type is spelled out because a plain lambda would return the object by value and not
  // a reference to it.
  return master.Do([&]() -> T& {
    return *master.Rooms()
                .CreateRoomObject(name, position, std::move(data))
                ->FindInChildren<T>(Search::All);
  });
}

void AddAutocasts(Player& unit, size_t upTo) {
  for (const char* name : kAddedSkills) {
    const bool hasIt = std::ranges::any_of(unit.skillList,
                                           [&](Ref<Skill> skill) { return skill->Name() == name; });
    // The limit covers the whole list, including what the unit already had. A unit with four other
    // skills and a limit of 14 gets ten of these, Meteor to Hellfire.
    if (hasIt || unit.skillList.size() >= upTo) continue;
    unit.AddSkill({.slotEquipped = kFirstAutocastSlot, .mastery = 3, .skillName = name}, false,
                  false);
  }
}

}  // namespace

Gamer& NewFighter(Party& party, const std::string& name, const std::string& scheme,
                  const std::string& skin) {
  // An account opens with one of the starting skins; any other is bought and worn later.
  const bool starts = Contains(Cst::CHARACTERS_AT_START, skin);
  Gamer& gamer = party.NewPlayer(
      name,
      {.skin = starts ? skin : std::string(Cst::CHARACTERS_AT_START[0]), .endow = [&](int id) {
         seed::Veteran(party.Storage(), id);
         if (!starts) seed::WornSkin(party.Storage(), id, skin);
       }});
  gamer.world.Use<Preferences>().SetString("WayToMove", scheme);
  return gamer;
}

void StartEmptyBattle(Party& party, Gamer& host, const std::vector<Gamer*>& guests) {
  for (Gamer* guest : guests) party.Join(host, *guest);
  StageManager& stage = StartBattle(host, "survivor");
  for (Gamer* guest : guests) WaitForBattle(*guest);
  // Stopping the routines and removing the demons happens without a step in between, so no routine
  // of these two can run and add more.
  host.Do([&] {
    stage.aiManager->StopAllRoutines();
    stage.StopAllRoutines();
    for (const Ref<Demon>& demon : FindAllInScene<Demon>()) demon->DestroySelf();
  });
  party.Run(0.5);
}

// Needs a running battle, and gives the unit as this client has it.
Player& UnitOf(Gamer& gamer) { return *StageOf(gamer)->ui->player; }

Character& SpawnDemon(Gamer& master, Vec2 position, const std::string& kind, int tier) {
  auto& demon = Spawn<Character>(master, "Demon", position, {kind, tier, 1});
  // Waits for the master's copy only; a guest's copy may still be loading when this returns.
  master.WaitUntil([&] { return !demon.loading; });
  return demon;
}

Loot& SpawnLoot(Gamer& master, Vec2 position, const std::string& type, int value) {
  return Spawn<Loot>(master, "Loot", position, {type, kStagedLootId, value, 1});
}

void StartHeavyFight(const std::vector<Gamer*>& gamers, const CrowdOptions& options) {
  // The first gamer must be the room's master, as all the enemies are created through it.
  Gamer& master = *gamers.front();
  const auto somewhere = [&](const char* area) {
    return master.Do([&] { return StageOf(master)->map->RandomPosition(false, area).XY(); });
  };
  for (int i = 0; i < options.demons; ++i) {
    // Goes round the list of kinds: if there were 20, demon 20 would be of the first kind again.
    const std::string kind(Cst::ALL_DEMONS_SKINS[i % Cst::ALL_DEMONS_SKINS.size()]);
    Spawn<Character>(master, "Demon", somewhere("demonSpawn"), {kind, 1, 1});
  }
  for (const std::string& name : options.guardians) {
    Spawn<Character>(master, "Guardian", somewhere("guardianMove"), {name, 1});
  }
  // Gives the new units time to reach the other clients, since the health below is set only on
  // units that are in a client's scene at that moment.
  master.Wait(0.5f);

  master.Do([&] {
    for (const Ref<Player>& unit : FindAllInScene<Player>()) {
      if (unit->isBot) AddAutocasts(*unit, options.skills);
    }
  });
  for (Gamer* gamer : gamers) {
    // Health is written straight into the fields, which changes this client's copies alone. So
    // each client does it for every character it has.
    gamer->Do([&] {
      AddAutocasts(UnitOf(*gamer), options.skills);
      for (const Ref<Character>& unit : FindAllInScene<Character>()) {
        unit->health = unit->maxHealth = kEndlessHealth;
        // The bar keeps figures of its own and would otherwise still show the old health.
        if (unit->status)
          unit->status->bar->CurrentHealth = unit->status->bar->MaximumHealth = kEndlessHealth;
      }
    });
  }
}

}  // namespace tharn
