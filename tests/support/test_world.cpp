/*
 * Ties a world's faults to the test's outcome: a fault that contains an expected text ticks that
 * text off, any other fails the test, and a text still unticked at destruction fails it too.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>

#include "base/strings.h"
#include "engine/render/camera.h"

namespace tharn {
namespace {

constexpr UnixTime kStartOfTests = 1'750'000'000;

}  // namespace

TestWorld::TestWorld(uint64_t seed) : World(seed) {
  clock.startedAt = kStartOfTests;
  faulted.Connect([this](const std::string& fault) { Judge(fault); });
}

TestWorld::~TestWorld() {
  // Judge uses members that are gone before the World base is destroyed, so it is cut off first.
  faulted.DisconnectAll();
  for (const auto& [part, happened] : expected_) {
    EXPECT_TRUE(happened) << "No fault mentioned \"" << part << '"';
  }
}

void TestWorld::Run(float realSeconds) {
  // Rounds to whole frames: half a second makes 30 steps.
  for (int frames = RoundToInt(realSeconds / kFrame); frames > 0; --frames) Step();
}

Object& TestWorld::Make(const std::function<void(Object&)>& build) {
  const Scope scope(*this);
  return Instantiate({"Root", build});
}

Object& TestWorld::AddCamera(float halfHeight, float halfWidth) {
  return Make([&](Object& object) {
    object.name = "Camera";
    auto& camera = object.Add<Camera>();
    camera.halfHeight = halfHeight;
    camera.halfWidth = halfWidth;
  });
}

void TestWorld::Judge(const std::string& fault) {
  for (auto& [part, happened] : expected_) {
    if (!HasText(fault, part)) continue;
    happened = true;
    return;
  }
  // A fault in a per-frame callback comes again in every frame.
  if (reported_.insert(fault).second) ADD_FAILURE() << fault;
}

}  // namespace tharn
