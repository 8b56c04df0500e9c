// Resumes a world's routines and fires its delayed calls. Components are its only users.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace tharn {

class Component;

class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}

  // Runs the routine up to its first wait. The owner knows of it by then, and so can stop it.
  RoutineHandle Start(Component& owner, Routine routine);
  void ResumeRoutines();
  void ResumeEndOfFrameRoutines();
  void StopAllRoutines();
  int RoutineCount() const;

  // Gives the number under which the owner files the call.
  uint64_t Schedule(Component& owner, double due);
  void FireCalls();

 private:
  struct Appointment {
    bool operator>(const Appointment& other) const {
      return due != other.due ? due > other.due : number > other.number;
    }

    double due;
    uint64_t number;
    Ref<Component> owner;
  };

  bool IsDue(Fiber& fiber) const;
  void Resume(Fiber& fiber);
  void Enqueue(const Appointment& appointment);

  World& world_;
  std::vector<std::shared_ptr<Fiber>> fibers_;
  std::vector<Appointment> appointments_;  // a heap, earliest first
  uint64_t nextNumber_ = 0;
};

}  // namespace tharn
