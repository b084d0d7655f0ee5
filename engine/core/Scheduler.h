#pragma once
// Drives routines and delayed calls in the routine phase of each frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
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
  // The routine phase: one-frame waits, finished timed waits, then due delayed calls.
  void RunDue();

  void WaitFrame(std::shared_ptr<RoutineState> routine);
  void WaitSeconds(std::shared_ptr<RoutineState> routine, float seconds);
  // Resumes in the next routine phase (waiters of a cancelled routine).
  void ResumeSoon(std::shared_ptr<RoutineState> routine);
  void ReportError(const std::exception_ptr& error);

  std::size_t WaitingCount() const;

 private:
  // Timed entries: due time, then start order; never due in the frame they were made.
  struct Timed {
    double due;
    std::uint64_t sequence;
    std::uint64_t frame;
    std::shared_ptr<RoutineState> routine;
    std::weak_ptr<Component> owner;
    std::function<void()> action;
    bool operator>(const Timed& other) const {
      return due != other.due ? due > other.due : sequence > other.sequence;
    }
  };
  using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

  void PushTimed(Timed entry);
  void RunTimed();

  Log& _log;
  std::uint64_t _frame = 0;
  double _time = 0.0;
  std::uint64_t _sequence = 0;
  std::vector<std::shared_ptr<RoutineState>> _waitingFrame;
  std::vector<std::shared_ptr<RoutineState>> _dueThisFrame;
  std::vector<std::shared_ptr<RoutineState>> _resumeSoon;
  TimedQueue _timed;
};

}  // namespace engine
