#pragma once
// Drives routines and delayed calls in the routine phase of each frame.
//
// One thread. Wait lists hold plain pointers and each routine counts how many lists hold it,
// so resuming a routine touches no reference counts and allocates nothing.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Log;

class Scheduler {
 public:
  explicit Scheduler(Log& log) : _log(log) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  RoutineHandle Start(Routine routine, Component& owner);
  void CallLater(Component& owner, float seconds, std::function<void()> action);

  // Frame boundary: what waited one frame during the previous frame becomes due.
  void BeginFrame(std::uint64_t frame, double time);
  // The routine phase: waiters of cancelled routines, one-frame waits, finished timed waits and
  // due delayed calls.
  void RunDue();

  // ---- Called by the awaiters and by components ----
  void WaitFrame(RoutineState& routine) {
    if (routine.done) return;
    ++routine.queued;
    _waitingFrame.push_back(&routine);
  }
  void WaitSeconds(RoutineState& routine, float seconds);
  void WaitFor(RoutineState& waiter, RoutineState& target);
  // The routine reached its end: its waiters resume at once.
  void Finish(RoutineState& routine);
  // Ends the routine without running further; its waiters resume in the routine phase.
  void Cancel(RoutineState& routine);

  std::size_t WaitingCount() const;
  // Routines started and not yet released (ended ones go once no wait list holds them).
  std::size_t LiveCount() const;

 private:
  // Timed entries: due time, then start order; never due in the frame they were made.
  struct Timed {
    double due;
    std::uint64_t sequence;
    std::uint64_t frame;
    RoutineState* routine;
    std::weak_ptr<Component> owner;
    std::function<void()> action;
  };
  struct LaterFirst {
    bool operator()(const Timed& a, const Timed& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  void Resume(RoutineState& routine);
  void ResumeAll(std::vector<RoutineState*>& list);
  void RunTimed();
  void RunDelayedCall(const Timed& entry);
  void PushTimed(Timed entry);
  void DestroyFrame(RoutineState& routine);
  void DetachFromOwner(RoutineState& routine);
  void ReleaseIfUnused(RoutineState& routine);
  void ReportError(const RoutineState& routine, const std::exception_ptr& error);
  void ThrowPendingFatal();

  Log& _log;
  std::uint64_t _frame = 0;
  double _time = 0.0;
  std::uint64_t _sequence = 0;
  // Every routine that has not been released, so nothing is lost while it waits unseen.
  std::vector<std::shared_ptr<RoutineState>> _live;
  std::vector<RoutineState*> _waitingFrame;
  std::vector<RoutineState*> _dueThisFrame;
  std::vector<RoutineState*> _resumeSoon;
  // Scratch list, kept to reuse its memory frame after frame.
  std::vector<RoutineState*> _resuming;
  std::vector<Timed> _timed;  // a heap ordered by LaterFirst
  // A fatal error met where it cannot be thrown at once; thrown when the phase ends.
  std::exception_ptr _fatal;
};

}  // namespace engine

#include "engine/core/RoutineAwaiters.inl"
