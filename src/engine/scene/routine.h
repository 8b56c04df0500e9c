// Routines: procedures that run over several frames, written as coroutines.
//
//   Routine Door::OpenCo(float delay) {
//     co_await GameSeconds(delay);
//     co_await SwingCo();
//   }
//   StartRoutine(OpenCo(2));
//
// Take parameters by value, keep no pointer or iterator across a wait, and write no capturing
// lambda that is itself a coroutine.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tharn {

// One started routine with whatever is nested in it.
struct Fiber;

class [[nodiscard]] Wait {
 public:
  enum class Kind { NextFrame, EndOfFrame, GameTime, RealTime, Condition };

  Wait(Kind kind, double seconds = 0, std::function<bool()> condition = {})
      : kind_(kind), seconds_(seconds), condition_(std::move(condition)) {}

  bool await_ready() const { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> waiting) {
    return Begin(*waiting.promise().fiber, waiting);
  }
  // False only for a condition that timed out.
  bool await_resume() const { return !timedOut_; }

 private:
  friend class Scheduler;

  // Whether the routine has to be suspended.
  bool Begin(Fiber& fiber, std::coroutine_handle<> waiting);

  Kind kind_;
  double seconds_;
  std::function<bool()> condition_;
  bool timedOut_ = false;
};

inline Wait NextFrame() { return {Wait::Kind::NextFrame}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
// A timed wait lasts at least one frame. Game time follows the time scale.
inline Wait GameSeconds(float seconds) { return {Wait::Kind::GameTime, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealTime, seconds}; }
// Goes on at once when the condition holds already, else tests it every frame. With a time-out
// in real seconds: `if (!co_await WaitUntil(loaded, 12)) GiveUp();`
inline Wait WaitUntil(std::function<bool()> condition, float timeout = 1e30f) {
  return {Wait::Kind::Condition, timeout, std::move(condition)};
}

// Names a started routine. Awaiting it waits until that routine has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<Fiber> fiber) : fiber_(std::move(fiber)) {}

  bool IsRunning() const;
  // Harmless when it has ended. A routine that is stopped from inside runs on to its next wait.
  void Stop() const;
  Wait operator co_await() const {
    return WaitUntil([handle = *this] { return !handle.IsRunning(); });
  }

 private:
  std::weak_ptr<Fiber> fiber_;
};

struct PromiseBase {
  struct ReturnToCaller {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> ended) const noexcept {
      return ended.promise().Successor();
    }
    void await_resume() const noexcept {}
  };

  std::suspend_always initial_suspend() const { return {}; }
  ReturnToCaller final_suspend() const noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
  std::coroutine_handle<> Successor() const noexcept;

  Fiber* fiber = nullptr;
  std::coroutine_handle<> caller;
  std::exception_ptr error;
};

template <class Result>
struct PromiseOf : PromiseBase {
  void return_value(Result value) { result = std::move(value); }
  Result TakeResult() { return std::move(*result); }
  std::optional<Result> result;
};

template <>
struct PromiseOf<void> : PromiseBase {
  void return_void() {}
  void TakeResult() {}
};

// A routine with a result. It does nothing until it is awaited or started.
template <class Result>
class [[nodiscard]] Task {
 public:
  struct promise_type : PromiseOf<Result> {
    Task get_return_object() { return Task(Frame::from_promise(*this)); }
  };

  Task() = default;
  Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Task& operator=(Task other) noexcept {
    std::swap(frame_, other.frame_);
    return *this;
  }
  ~Task() {
    if (frame_) frame_.destroy();
  }

  bool await_ready() const { return false; }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
    frame_.promise().fiber = caller.promise().fiber;
    frame_.promise().caller = caller;
    return frame_;
  }
  Result await_resume() {
    if (frame_.promise().error) std::rethrow_exception(frame_.promise().error);
    return frame_.promise().TakeResult();
  }

 private:
  friend class Scheduler;
  using Frame = std::coroutine_handle<promise_type>;

  explicit Task(Frame frame) : frame_(frame) {}

  Frame frame_;
};

using Routine = Task<void>;

}  // namespace tharn
