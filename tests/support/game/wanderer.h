// A player who presses whatever is there: random taps and double taps on what can be pressed, taps
// anywhere, drags between two things, the game's keys and a little typing, in menus and battles
// alike, all through the real input path, on a link to the server that may be slow. It fails the
// test when the game leaves it on a screen without a way on.
//
//   Party party;
//   Wanderer wanderer(party, party.NewPlayer("Ada"), 7);
//   wanderer.Roam(120);
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/game/party.h"

namespace tharn {

class Wanderer {
 public:
  // Outside a battle, this long without anything to press is a screen without an exit.
  static constexpr double kStuckSeconds = 30;
  // And this long with the same things to press, whatever it presses, is a screen that holds it.
  static constexpr double kHeldSeconds = 240;

  // How the server's answers reach it: some late, or also broken, one way after another.
  enum class Line { Slow, Spoiled };

  Wanderer(Party& party, Gamer& gamer, uint64_t seed, Line line = Line::Slow);

  // For that many seconds of the simulated clock. A game that quits is started again.
  void Roam(double seconds);

  // The client that it plays now, which changes when it has to start the game again.
  Gamer& Client() { return *gamer_; }
  int Battles() const { return battles_; }
  int Restarts() const { return restarts_; }
  // The titles of the errors that its clients have reported to the server.
  std::vector<std::string> Reports() const;
  // On a spoiled line, by endpoint: how many of its answers were broken.
  const std::map<std::string, int>& Spoiled() const { return spoiled_; }

 private:
  void Act();
  // Throws when it has long had nothing to press, or only the same things.
  void CheckForAWayOn(const std::vector<Ref<Object>>& pressable, bool inBattle);
  void TapSomething(const std::vector<Ref<Object>>& pressable, int times = 1);
  void DragSomething(const std::vector<Ref<Object>>& pressable);
  void PressAKey();
  void TypeSomething();
  // Back into its own account, from the account screen.
  void LogIn();
  // Wherever, as on the ground in a battle.
  void TapAnywhere();
  // Some clients hear from the server later than others. On a spoiled line, the first answers to
  // each request are refused, cut short or replaced, each way in turn, and the later ones are
  // sound.
  void PrepareTheLink();
  // Whatever a tap would reach, in the order of the scene.
  std::vector<Ref<Object>> Pressable();
  bool InBattle();
  // Quits and starts again once the game has been told to quit.
  void RestartIfQuit();
  float Pause(float longest);
  size_t Pick(size_t count);

  Party& party_;
  Gamer* gamer_;
  std::string name_;
  std::mt19937_64 random_;
  Line line_;
  std::map<std::string, int> spoiled_;
  double stuckSince_ = -1;
  double heldSince_ = 0;
  std::vector<std::string> lastPressable_;
  bool wasInBattle_ = false;
  int battles_ = 0;
  int restarts_ = 0;
  std::vector<std::string> reportsOfQuitClients_;
};

}  // namespace tharn
