#include "engine/probe.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Routines : public ProbeTest {
 protected:
  Routines() {
    Step();
    diary.clear();
  }

  Routine NoteAfter(Wait wait, std::string note) {
    co_await wait;
    diary.push_back(note);
  }
  Routine Do(std::function<void()> action) {
    co_await NextFrame();
    action();
    diary.push_back("step finished");
    co_await WaitUntil([] { return true; });
    diary.push_back("inner went on");
  }
  Routine Around(Routine inner) {
    co_await inner;
    diary.push_back("outer went on");
  }

  Component& host = world.NewObject("host").Add<Component>();
};

TEST_F(Routines, WaitsResumeInTheirOwnTime) {
  bool ready = false;
  host.StartRoutine(NoteAfter(WaitUntil([] { return true; }), "at once"));
  host.StartRoutine(NoteAfter(EndOfFrame(), "end"));
  host.StartRoutine(NoteAfter(GameSeconds(0), "zero"));
  host.StartRoutine(NoteAfter(GameSeconds(0.2f), "game"));
  host.StartRoutine(NoteAfter(RealSeconds(0.3f), "real"));
  host.StartRoutine(NoteAfter(WaitUntil([&] { return ready; }), "condition"));
  EXPECT_THAT(TakeDiary(), ElementsAre("at once"));

  SetTimeScale(0);
  Step(2);
  EXPECT_THAT(TakeDiary(), ElementsAre("zero", "end"));
  ready = true;
  Step();
  EXPECT_THAT(TakeDiary(), ElementsAre("real", "condition"));
  SetTimeScale(1);
  Step();
  EXPECT_THAT(diary, IsEmpty());
  Step();
  EXPECT_THAT(diary, ElementsAre("game"));
  EXPECT_EQ(world.RoutineCount(), 0);
}

Task<bool> AwaitBriefly(const bool* flag) {
  co_return co_await WaitUntil([flag] { return *flag; }, 0.3f);
}
Routine Record(Task<bool> task, std::optional<bool>* result) { *result = co_await task; }

TEST_F(Routines, AConditionTellsWhetherItTimedOut) {
  bool soon = false, never = false;
  std::optional<bool> first, second;
  host.StartRoutine(Record(AwaitBriefly(&soon), &first));
  host.StartRoutine(Record(AwaitBriefly(&never), &second));
  Step();
  soon = true;
  Step();
  EXPECT_EQ(first, true);
  EXPECT_EQ(second, std::nullopt);
  Step();
  EXPECT_EQ(second, false);
}

TEST_F(Routines, OneStoppedFromInsideFinishesItsStepAndNoMore) {
  const std::function<void(Component&)> ways[] = {[](Component& c) { c.StopAllRoutines(); },
                                                  [](Component& c) { c.SetActive(false); },
                                                  [](Component& c) {
                                                    c.Self().Destroy();
                                                    c.StopAllRoutines();
                                                  }};
  for (const auto& stop : ways) {
    Component& owner = world.NewObject("owner").Add<Component>();
    owner.StartRoutine(Around(Do([&] { stop(owner); })));
    Step(3);
    EXPECT_THAT(TakeDiary(), ElementsAre("step finished"));
    EXPECT_EQ(world.RoutineCount(), 0);
  }
}

Routine DestroyThenWait(Ref<Component> owner, Diary* diary) {
  owner->Self().Destroy();
  diary->push_back(owner->Name());
  co_await NextFrame();
  diary->push_back("too late");
}

TEST_F(Routines, OneThatDestroysItsObjectNeverResumes) {
  const RoutineHandle handle = host.StartRoutine(DestroyThenWait(host, &diary));
  Step(2);
  EXPECT_THAT(diary, ElementsAre("host"));
  EXPECT_FALSE(handle.IsRunning());
}

Routine Follow(RoutineHandle other) { co_await other; }

TEST_F(Routines, AwaitingOneElsewhereEndsWhenThatIsStopped) {
  Component& other = world.NewObject("other").Add<Component>();
  host.StartRoutine(Around(Follow(other.StartRoutine(NoteAfter(GameSeconds(9), "never")))));
  Step(2);
  EXPECT_THAT(diary, IsEmpty());
  other.SetActive(false);
  other.StartRoutine(NoteAfter(NextFrame(), "started while hidden"));
  Step(2);
  EXPECT_THAT(diary, ElementsAre("outer went on"));
}

TEST_F(Routines, AnExceptionEndsOnlyItsOwnRoutine) {
  host.StartRoutine(Around(Do([] { throw std::runtime_error("nested"); })));
  bool armed = false;
  host.StartRoutine(NoteAfter(WaitUntil([&] { return armed && Ref<Object>()->IsShown(); }), "no"));
  host.StartRoutine(NoteAfter(GameSeconds(0.2f), "unharmed"));
  armed = true;
  Step(3);
  EXPECT_THAT(std::exchange(faults, {}), ElementsAre(HasSubstr("nested"), HasSubstr("dead Ref")));
  EXPECT_THAT(diary, ElementsAre("unharmed"));
}

TEST_F(Routines, DelayedCallsFireInOrderAndSurviveHidingAndPause) {
  const auto note = [&](std::string text) { return [this, text] { diary.push_back(text); }; };
  host.CallLater("Late", 0.15f, note("late"));
  host.CallLater("Late", 0.12f, note("less late"));
  host.CallLater("Cancelled", 0, note("cancelled"));
  host.CallLater("Now", 0, note("now"));
  host.CancelCalls("Cancelled");
  host.StopAllRoutines();
  host.SetActive(false);
  SetTimeScale(0);
  Step(5);
  EXPECT_THAT(TakeDiary(), ElementsAre("now"));
  EXPECT_TRUE(host.IsCallPending("Late"));
  SetTimeScale(1);
  Step(2);
  EXPECT_THAT(TakeDiary(), ElementsAre("less late", "late"));
  EXPECT_FALSE(host.IsCallPending("Late"));

  host.CallRepeatedly("Tick", 0, 0.2f, note("tick"));
  Step(4);
  host.Self().Destroy();
  Step(4);
  EXPECT_THAT(diary, ElementsAre("tick", "tick", "tick"));
}

TEST_F(Routines, ANewObjectGetsOneFrameBeforeItsDelayedCalls) {
  struct Spawner : Component {
    void OnFrame() override {
      std::exchange(spawn, [] {})();
    }
    std::function<void()> spawn;
  };
  int framesSeen = -1;
  host.Self().Add<Spawner>().spawn = [&] {
    Probe& young = NewProbe("young");
    young.CallLater("Check", 0, [&] { framesSeen = young.frames; });
  };
  Step(3);
  EXPECT_EQ(framesSeen, 1);
}

}  // namespace
}  // namespace tharn
