// A bare world and a component that writes down what happens to it, for the engine's own tests.
#pragma once

#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace tharn {

using Diary = std::vector<std::string>;

// Writes its events to a diary that it shares with other probes, as lines like "a enter b", so
// that one list shows the order across objects. Frames and stays recur at each step and are
// counted instead. The diary is held by reference and must outlive the probe.
class Probe : public Component {
 public:
  explicit Probe(Diary& diary) : diary_(diary) {}

  std::function<void()> onCreate;
  std::function<void(Collider&)> onEnter;
  int frames = 0;
  int stays = 0;

  void OnCreate() override {
    Note("create");
    if (onCreate) onCreate();
  }
  void OnShow() override { Note("show"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { ++frames; }
  void OnHide() override { Note("hide"); }
  void OnDestroy() override { Note("destroy"); }
  void OnContactEnter(Collider& other) override {
    Note("enter " + other.Name());
    // Runs after the note, so whatever the hook causes is written below the event that caused it.
    if (onEnter) onEnter(other);
  }
  void OnContactStay(Collider&) override { ++stays; }
  void OnContactExit(Collider& other) override { Note("exit " + other.Name()); }

 private:
  void Note(const std::string& event) { diary_.push_back(Name() + " " + event); }

  Diary& diary_;
};

// Faults the world reports are collected, and the destructor fails the test if one is left. Diary
// and faults are declared before world and therefore destroyed after it, so components may still
// write while the world goes down.
class ProbeTest : public testing::Test {
 protected:
  ProbeTest() {
    world.faulted.Connect([this](const std::string& fault) { faults.push_back(fault); });
  }
  ~ProbeTest() override { EXPECT_THAT(faults, testing::IsEmpty()); }

  Probe& NewProbe(const std::string& name) { return world.NewObject(name).Add<Probe>(diary); }
  Diary TakeDiary() { return std::exchange(diary, {}); }
  // A step lasts 0.1 s, the figure from which the tests derive their times.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(0.1f);
  }

  Diary diary;
  Diary faults;
  World world;
  World::Scope scope{world};
};

}  // namespace tharn
