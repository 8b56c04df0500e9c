// A real survivor battle without its waves, in which a test or a picture places its own enemies.
//
//   Skirmish fight({.players = 2});
//   Guardian& boss = fight.AddGuardian("Minos", 2);
//   fight.Hurt(fight.Copy(boss, 1), 40);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/pet.h"
#include "game/units/player.h"
#include "rooms/client/client.h"
#include "support/game/party.h"

namespace tharn {

struct SkirmishOptions {
  int players = 1;
  std::string scheme = "pointer";  // how the players move: the preference "WayToMove"
  // Runs for each player's character before the battle.
  std::function<void(server::Database&, const UserData&)> seed{};
  std::function<void(World&)> prepare{};
};

class Skirmish {
 public:
  static constexpr Vec3 kCentre{-5.4f, 28};

  // Player 0 is the master. All stand in a column at the centre.
  explicit Skirmish(SkirmishOptions options = {});

  Party party;
  std::vector<Gamer*> gamers;

  StageManager& Stage(int client = 0);
  // That client's own unit.
  Player& Hero(int client = 0);
  // The same unit as another client has it.
  template <class Unit>
  Unit& Copy(Unit& unit, int client) {
    return *gamers[client]->Rooms().template Find<Unit>(unit.view->Id());
  }

  // These wait until the enemy is in the game.
  Demon& AddDemon(const std::string& kind, Vec3 at = kCentre + Vec3{20, 0}, int elite = 1);
  Guardian& AddGuardian(const std::string& name, int tier = 1, Vec3 at = kCentre + Vec3{25, 0});
  // Enemies that are added from now on stand still, and do not fall either.
  void HoldEnemies(bool hold = true) { Stage().aiStarted = !hold; }

  // These act on the client that holds the given copy.
  void Hurt(Character& unit, int damage);
  void Heal(Character& unit, int healing);
  void Do(Character& unit, const std::function<void()>& action);
  // The unit's skill of that name. A player who lacks it learns it.
  Skill& SkillOf(Character& unit, const std::string& name, int mastery = 1);
  // Takes every player's own skills away, so that only those that a test gives them act.
  void Disarm();
  // A player's new skill, bound in that slot or among the autocasts, once every client has it.
  Skill& Learn(Player& unit, const std::string& name, int mastery, int slot);

  void Run(double seconds) { party.Run(seconds); }
  // Returns how long it took.
  float RunUntil(const std::function<bool()>& done, double seconds = 10);

 private:
  Character& Spawn(const std::string& recipe, Vec3 at, rooms::Values data);
};

}  // namespace tharn
