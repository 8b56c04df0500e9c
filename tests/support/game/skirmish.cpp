/*
 * Brings whole clients into one survivor battle, clears out its enemies and then lets a test place
 * units and skills by hand. The constructor does the setting up, and the other methods need the
 * running battle it leaves behind. New units are created through the first client, and Spawn and
 * Learn return only when every client has its own copy. Actions on a unit run in the world that
 * the given copy belongs to, so the choice of copy decides which client acts.
 */
#include "support/game/skirmish.h"

#include "base/lists.h"
#include "engine/platform/preferences.h"
#include "game/battle_ui/ui.h"
#include "game/data/skill_records.h"
#include "game/sheet/skill_icon.h"
#include "game/units/ai_manager.h"
#include "rooms/client/view.h"
#include "support/game/autopilot.h"
#include "support/seeding.h"

namespace tharn {
namespace {

struct Cast {
  const char* name;
  const char* skin;
};
// Indexed by the player's number, so its length is the limit for SkirmishOptions::players.
constexpr Cast kCast[] = {{"Isolde", "Diana"}, {"Brannoch", "Uruk"}, {"Maeve", "Diana"}};

}  // namespace

Skirmish::Skirmish(SkirmishOptions options) : party({.prepare = options.prepare, .server = {}}) {
  for (int i = 0; i < options.players; ++i) {
    Gamer& gamer = party.NewPlayer(kCast[i].name, {.skin = kCast[i].skin, .endow = {}});
    // This and the `seed` callback write to the server's database after the login, so the client
    // has to fetch its account again before the battle.
    seed::Veteran(party.Storage(), gamer.User().id);
    if (options.seed) options.seed(party.Storage(), gamer.User());
    gamer.Refresh();
    gamer.world.Use<Preferences>().SetString("WayToMove", options.scheme);
    // The pointers stay good while other players are added, because the party keeps its gamers in
    // a std::list.
    gamers.push_back(&gamer);
    if (i > 0) party.Join(*gamers[0], gamer);
  }
  StartBattle(*gamers[0], "survivor");
  for (Gamer* gamer : gamers) WaitForBattle(*gamer);

  // What the spawners have already called for still comes, and is sent away again.
  for (int i = 0; i < options.players; ++i) Stage(i).aiManager->Stop();
  // Set before the wait below, so that late arrivals stand still until they are removed.
  HoldEnemies();
  Run(1.5);
  for (const Ref<Demon>& demon : FindAllInScene<Demon>()) demon->DestroySelf();
  for (int i = 0; i < options.players; ++i) {
    // Each player stands 7 below the one before: with the centre at y = 28, the third is at 28 -
    // 14 = 14.
    Hero(i).view->Teleport(kCentre - Vec3{0, 7.f * i});
  }
  Run(0.2);
  HoldEnemies(false);
}

StageManager& Skirmish::Stage(int client) { return *StageOf(*gamers[client]); }

Player& Skirmish::Hero(int client) { return *Stage(client).ui->player; }

Character& Skirmish::Spawn(const std::string& recipe, Vec3 at, rooms::Values data) {
  const Ref<Character> unit =
      gamers[0]->Rooms().CreateRoomObject(recipe, at, std::move(data))->Get<Character>();
  // A unit exists on the other clients only some steps later, and is still loading at first. The
  // view id is the same for all copies and serves to find them.
  RunUntil([&] {
    return std::ranges::all_of(gamers, [&](Gamer* gamer) {
      const auto copy = gamer->Rooms().Find<Character>(unit->view->Id());
      return copy && !copy->loading;
    });
  });
  return *unit;
}

Demon& Skirmish::AddDemon(const std::string& kind, Vec3 at, int elite) {
  return static_cast<Demon&>(Spawn("Demon", at, {kind, 1, elite}));
}

Guardian& Skirmish::AddGuardian(const std::string& name, int tier, Vec3 at) {
  return static_cast<Guardian&>(Spawn("Guardian", at, {name, tier}));
}

void Skirmish::Do(Character& unit, const std::function<void()>& action) {
  // The world comes from the unit and not from a client number, so a copy taken from another
  // client acts as that client.
  const World::Scope scope(unit.GetWorld());
  action();
}

void Skirmish::Hurt(Character& unit, int damage) {
  Do(unit, [&] { unit.view->Call<&Character::ReceiveDamage>(rooms::Target::AllBuffered, damage); });
}

void Skirmish::Heal(Character& unit, int healing) {
  Do(unit, [&] {
    unit.view->Call<&Character::ReceiveHealing>(rooms::Target::AllBuffered, healing, false);
  });
}

Skill& Skirmish::SkillOf(Character& unit, const std::string& name, int mastery) {
  // Searched anew at each use, as picking a skill changes the list. Only a player can gain the
  // missing skill; for any other unit the name must already be there.
  const auto find = [&] {
    return FindIf(unit.skillList, [&](Ref<Skill> skill) { return skill->Name() == name; });
  };
  if (!find() && unit.IsPlayer()) Do(unit, [&] { unit.PickSkill(name, mastery, true); });
  if (!find()) throw std::out_of_range(unit.Name() + " has no skill " + name);
  return **find();
}

void Skirmish::Disarm() {
  for (size_t client = 0; client < gamers.size(); ++client) {
    Player& unit = Hero(static_cast<int>(client));
    Do(unit, [&] {
      for (const Ref<Skill>& held : unit.skillList) {
        if (!held) continue;
        // Its icon would stay in the bar, over that of a skill learnt into the same slot.
        if (held->icon) held->icon->Self().Parent()->Destroy();
        held->view->DestroyForAll();
      }
    });
  }
  Run(0.2);
}

Skill& Skirmish::Learn(Player& unit, const std::string& name, int mastery, int slot) {
  const std::vector<Ref<Skill>> held = unit.skillList;
  // Its view id tells the copies apart from those of an older skill of the same name.
  const auto learnt = [&](Character& copy, int viewId) {
    return FindIf(copy.skillList, [&](Ref<Skill> skill) {
      // With viewId 0 the id is not known yet, and the new skill is the one that was not held
      // before. Later calls pass the id, which finds the same skill on every client.
      return skill && skill->Name() == name && skill->caster &&
             (viewId ? skill->view->Id() == viewId : !Contains(held, skill));
    });
  };
  Do(unit, [&] {
    SkillData record;
    record.skillName = name;
    record.mastery = mastery;
    record.slotEquipped = slot;
    unit.AddSkill(record, false, true);
  });
  const Ref<Skill>* mine = learnt(unit, 0);
  if (!mine) throw std::out_of_range(unit.Name() + " cannot learn " + name);
  const int viewId = (*mine)->view->Id();
  RunUntil([&] {
    return std::ranges::all_of(gamers, [&](Gamer* gamer) {
      const auto copy = gamer->Rooms().Find<Character>(unit.view->Id());
      return copy && learnt(*copy, viewId);
    });
  });
  // Looked up once more because the list may have changed during the steps, which would leave
  // `mine` pointing at an old place.
  return **learnt(unit, viewId);
}

float Skirmish::RunUntil(const std::function<bool()>& done, double seconds) {
  // Measured on the first client's simulated clock, so the result does not depend on the speed of
  // the machine.
  const double start = gamers[0]->world.clock.realTime;
  party.RunUntil(done, seconds);
  return static_cast<float>(gamers[0]->world.clock.realTime - start);
}

}  // namespace tharn
