/*
 * Carries a component through creation, showing and hiding, and keeps its delayed calls. The two
 * IfDue methods compare the wanted state with the recorded flags, so calling them again without a
 * change does nothing. A delayed call is split: the scheduler queues a number and a due time,
 * while name, interval and function stay here until FireCall looks the number up.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "base/log.h"
#include "engine/scene/world.h"

namespace tharn {

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  ShowOrHideIfDue();
}

void Component::CreateIfDue() {
  if (created_ || held_ || !IsShown() || IsDying()) return;
  created_ = true;
  GetWorld().Guard(*this, [this] { OnCreate(); });
}

void Component::ShowOrHideIfDue() {
  const bool live = created_ && enabled_ && IsShown() && !gone_;
  // A dying component may still go from live to hidden, but not the other way.
  if (live == live_ || (live && IsDying())) return;
  // Set before the callback, so that an OnShow that disables its own component is seen as a change
  // and gets its OnHide.
  live_ = live;
  if (live && !started_) GetWorld().unstarted_.emplace_back(this);
  GetWorld().Guard(*this, [&] { live ? OnShow() : OnHide(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsShown() || gone_) {
    Log::Debug("A routine was not started on the hidden {}", Self().Path());
    return {};
  }
  // Drops ended routines, or the list would grow with each start.
  std::erase_if(routines_, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
  return GetWorld().scheduler_.Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  for (const RoutineHandle& handle : std::exchange(routines_, {})) handle.Stop();
}

void Component::CallLater(std::string name, float seconds, std::function<void()> call) {
  CallRepeatedly(std::move(name), seconds, -1, std::move(call));
}

void Component::CallRepeatedly(std::string name, float firstDelay, float interval,
                               std::function<void()> call) {
  World& world = GetWorld();
  const uint64_t number =
      world.scheduler_.Schedule(*this, world.clock.time + std::max(0.f, firstDelay));
  calls_.push_back({number, std::move(name), interval, std::move(call)});
}

bool Component::IsCallPending(std::string_view name) const {
  return std::ranges::find(calls_, name, &DelayedCall::name) != calls_.end();
}

void Component::CancelCalls(std::string_view name) {
  std::erase_if(calls_, [&](const DelayedCall& pending) { return pending.name == name; });
}

bool Component::AwaitsFirstOnFrame() const {
  return live_ && (!started_ || GetWorld().clock.frame < firstOnFrame_);
}

void Component::FireCall(uint64_t number, double due) {
  const auto pending = std::ranges::find(calls_, number, &DelayedCall::number);
  // Cancelling erases only the entry here, so its number still comes due and finds nothing.
  if (pending == calls_.end()) return;

  World& world = GetWorld();
  // Copied, because the entry may be erased below and the call itself may change calls_.
  const std::function<void()> call = pending->call;
  if (pending->interval < 0) {
    calls_.erase(pending);
  } else {
    // Counts from the due time, not from now, so delays do not add up: due at 2.0 with interval
    // 0.5 but fired at 2.03, it is next due at 2.5.
    pending->number = world.scheduler_.Schedule(*this, due + pending->interval);
  }
  world.Guard(*this, call);
}

}  // namespace tharn
