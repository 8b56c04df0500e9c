// A world without a window, on a simulated clock, that fails the test when a callback throws.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/scene/world.h"

namespace tharn {

class TestWorld : public World {
 public:
  static constexpr float kFrame = 1.f / 60;

  explicit TestWorld(uint64_t seed = 1);
  // Fails the test when an expected fault has not happened.
  ~TestWorld();

  void Step(float realSeconds = kFrame) { World::Step(realSeconds); }
  void Run(float realSeconds);

  // Lets faults through whose message contains this.
  void ExpectFault(std::string part) { expected_[std::move(part)] = false; }

  // Builds a top-level object completely before any of its components is created.
  Object& Make(const std::function<void(Object&)>& build);
  // A camera at the origin; by default the menu's.
  Object& AddCamera(float halfHeight = 5.5f, float halfWidth = 10.5114f);

 private:
  void Judge(const std::string& fault);

  std::map<std::string, bool> expected_;  // whether it has happened
  std::set<std::string> reported_;
};

}  // namespace tharn
