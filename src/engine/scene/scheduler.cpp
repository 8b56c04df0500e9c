/*
 * Runs routines and brings up delayed calls when the world's clock reaches them. A started routine
 * gets a Fiber, whose wait is recorded by Wait::Begin, tested by IsDue and ended by Resume, which
 * continues the innermost coroutine. Stopped fibers stay in the list until
 * ResumeEndOfFrameRoutines removes them, so the loops over it can go by index while routines start
 * and stop others. Delayed calls wait in a heap with the earliest at the front, and the owning
 * component decides whether a number still stands for a call.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace tharn {
namespace {

// Sums of frame times fall a hair short of the round numbers that waits ask for.
constexpr double kTimeSlack = 1e-5;
// A loop whose conditions all hold would never give the frame back.
constexpr int kMaxWaitsSkipped = 1000;

}  // namespace

// The state of one started routine. The routine member owns the outermost frame, while innermost
// is the nested coroutine that actually waits. The wait pointer leads into a suspended frame, so
// it must not be used once the frames are freed.
struct Fiber {
  // Frames that are on the stack cannot be freed; Resume does it once they have unwound.
  void Stop() {
    stopped = true;
    if (!executing) routine = {};
  }

  Component* owner = nullptr;
  Routine routine;
  std::coroutine_handle<> innermost;
  Wait* wait = nullptr;
  Wait::Kind kind = Wait::Kind::NextFrame;
  int64_t waitingSinceFrame = 0;
  double deadline = 0;
  int waitsSkipped = 0;
  bool executing = false;
  bool stopped = false;
};

bool Wait::Begin(Fiber& fiber, std::coroutine_handle<> waiting) {
  // Suspends without noting a wait, which hands control back to Resume to free the frames.
  if (fiber.stopped) return true;
  // A condition that holds lets the routine go on at once, but the 1000th such wait within one
  // Resume suspends regardless.
  if (kind_ == Kind::Condition && ++fiber.waitsSkipped < kMaxWaitsSkipped && condition_()) {
    return false;
  }
  const Clock& clock = fiber.owner->GetWorld().clock;
  fiber.innermost = waiting;
  fiber.wait = this;
  fiber.kind = kind_;
  fiber.waitingSinceFrame = clock.frame;
  // A game-time wait of 2 seconds begun at time 10 is due from 11.99999. For a condition this is
  // the time-out, in real time.
  fiber.deadline = (kind_ == Kind::GameTime ? clock.time : clock.realTime) + seconds_ - kTimeSlack;
  return true;
}

std::coroutine_handle<> PromiseBase::Successor() const noexcept {
  // An error still travels up through a stopped routine, so that it is reported.
  if (caller && (!fiber->stopped || error)) return caller;
  return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
  const auto fiber = fiber_.lock();
  return fiber && !fiber->stopped;
}

void RoutineHandle::Stop() const {
  if (const auto fiber = fiber_.lock()) fiber->Stop();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  // The list holds the fiber strongly, and so does this local copy; handles hold it weakly and do
  // not keep it alive.
  const auto fiber = fibers_.emplace_back(std::make_shared<Fiber>());
  fiber->owner = &owner;
  fiber->innermost = routine.frame_;
  // Nested tasks copy this pointer from their caller, which is how a Wait at any depth finds its
  // fiber.
  routine.frame_.promise().fiber = fiber.get();
  fiber->routine = std::move(routine);
  // Listed before the first step, so that StopAllRoutines called from within the routine reaches
  // it.
  owner.routines_.emplace_back(fiber);
  Resume(*fiber);
  return RoutineHandle(fiber);
}

void Scheduler::Resume(Fiber& fiber) {
  world_.Guard(*fiber.owner, [&] {
    fiber.waitsSkipped = 0;
    fiber.executing = true;
    fiber.innermost.resume();
    fiber.executing = false;
    // Copied out first, as Stop may destroy the frame that holds it. The promise catches what the
    // routine throws, so resume returns normally and executing is reset.
    const std::exception_ptr error = fiber.routine.frame_.promise().error;
    if (fiber.stopped || fiber.routine.frame_.done()) fiber.Stop();
    if (error) std::rethrow_exception(error);
  });
}

bool Scheduler::IsDue(Fiber& fiber) const {
  const Clock& clock = world_.clock;
  const bool aFrameLater = clock.frame > fiber.waitingSinceFrame;
  switch (fiber.kind) {
    case Wait::Kind::NextFrame:
      return aFrameLater;
    case Wait::Kind::EndOfFrame:
      // These are left to ResumeEndOfFrameRoutines.
      return false;
    case Wait::Kind::GameTime:
      return aFrameLater && !(clock.time < fiber.deadline);
    case Wait::Kind::RealTime:
      return aFrameLater && !(clock.realTime < fiber.deadline);
    case Wait::Kind::Condition:
      break;
  }
  // The condition lives in the routine's frame, which must outlast the call.
  bool met = false;
  fiber.executing = true;
  const bool tested = world_.Guard(*fiber.owner, [&] { met = fiber.wait->condition_(); });
  fiber.executing = false;
  // The condition may have stopped its own routine. Stop could not free the frames while executing
  // was set, so it is called again here.
  if (!tested || fiber.stopped) {
    fiber.Stop();
    return false;
  }
  // Read by await_resume. A condition that is met just as the time runs out still counts as met.
  fiber.wait->timedOut_ = !met;
  return met || clock.realTime >= fiber.deadline;
}

void Scheduler::ResumeRoutines() {
  // The count is fixed beforehand: routines started during the loop have already run to their
  // first wait and get their turn in the next pass.
  for (size_t i = 0, count = fibers_.size(); i < count; ++i) {
    Fiber& fiber = *fibers_[i];
    if (fiber.stopped) continue;
    if (fiber.kind == Wait::Kind::Condition && fiber.owner->IsDying()) continue;
    // Asked after IsDue, because the condition it calls may have destroyed the owner.
    if (IsDue(fiber) && !fiber.owner->IsDying()) Resume(fiber);
  }
}

void Scheduler::ResumeEndOfFrameRoutines() {
  for (size_t i = 0, count = fibers_.size(); i < count; ++i) {
    Fiber& fiber = *fibers_[i];
    if (!fiber.stopped && fiber.kind == Wait::Kind::EndOfFrame && !fiber.owner->IsDying()) {
      Resume(fiber);
    }
  }
  std::erase_if(fibers_, [](const auto& fiber) { return fiber->stopped; });
}

void Scheduler::StopAllRoutines() {
  // The size is read anew each time, so a routine started while another is torn down is stopped
  // too.
  for (size_t i = 0; i < fibers_.size(); ++i) fibers_[i]->Stop();
}

int Scheduler::RoutineCount() const {
  return static_cast<int>(std::ranges::count(fibers_, false, &Fiber::stopped));
}

uint64_t Scheduler::Schedule(Component& owner, double due) {
  // The appointment and the caller get the same number, by which FireCall later finds the entry.
  Enqueue({due, nextNumber_, owner});
  return nextNumber_++;
}

void Scheduler::Enqueue(const Appointment& appointment) {
  appointments_.push_back(appointment);
  std::push_heap(appointments_.begin(), appointments_.end(), std::greater{});
}

void Scheduler::FireCalls() {
  // Taken off first, so that a call which schedules itself at delay 0 waits for the next frame.
  std::vector<Appointment> due;
  while (!appointments_.empty() && appointments_.front().due <= world_.clock.time + kTimeSlack) {
    std::pop_heap(appointments_.begin(), appointments_.end(), std::greater{});
    due.push_back(appointments_.back());
    appointments_.pop_back();
  }
  for (const Appointment& appointment : due) {
    Component* owner = appointment.owner.Get();
    // The owner's list of calls went with it, so the appointment is dropped.
    if (!owner) continue;
    if (owner->IsDying() || owner->AwaitsFirstOnFrame()) {
      // Goes back with its old due time and is tried again at the next FireCalls. This loop runs
      // over the separate list, so it cannot meet the appointment twice.
      Enqueue(appointment);
    } else {
      owner->FireCall(appointment.number, appointment.due);
    }
  }
}

}  // namespace tharn
