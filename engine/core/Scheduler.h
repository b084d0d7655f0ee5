#pragma once
// Drives routines and delayed calls in the routine phase of each frame.
//
// One thread. Wait lists hold tickets into a table of started routines; what a resume needs sits
// in that table and in the frame (the promise), the rest in a book apart. A resume touches the
// ticket, its table entry and the frame: no reference counts, no allocation, no indirect call
// besides the resume itself.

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
  // A ticket of a routine that ends before its turn is skipped, so waits need no checks here.
  void WaitFrame(RoutineTicket routine) {
    if (_waitingFrame.size() == _waitingFrame.capacity()) [[unlikely]]
      return WaitFrameGrowing(routine);
    _waitingFrame.push_back(routine);
  }
  void WaitSeconds(RoutineTicket routine, float seconds);
  // Throws std::logic_error for a routine of another scheduler.
  void WaitFor(RoutineTicket waiter, const RoutineBook& book, RoutineTicket target);
  // The routine reached its end: its waiters resume at once.
  void Finish(Routine::Handle routine);
  // Ends the routine without running further; its waiters resume in the routine phase.
  void Cancel(Routine::Handle routine);
  // An exception left the routine: a fatal one is kept for the end of the phase, others for the
  // log.
  void Fail(RoutineTicket routine, std::exception_ptr error) noexcept;

  std::size_t WaitingCount() const;
  // Routines started whose frame is not yet gone.
  std::size_t LiveCount() const;

 private:
  struct Slot {
    Routine::Handle Coroutine;
    std::uint32_t Generation = 0;
  };
  // Timed entries: due time, then start order; never due in the frame they were made. An entry
  // with an action is a delayed call, otherwise a routine's wait.
  struct Timed {
    double due;
    std::uint64_t sequence;
    std::uint64_t frame;
    RoutineTicket routine;
    std::weak_ptr<Component> owner;
    std::function<void()> action;
  };
  struct LaterFirst {
    bool operator()(const Timed& a, const Timed& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  // Out of line: growing the list would weigh on the inline wait in every routine.
  void WaitFrameGrowing(RoutineTicket routine);
  bool IsCurrent(RoutineTicket routine) const {
    return _slots[routine.Slot].Generation == routine.Generation;
  }
  void Resume(RoutineTicket routine);
  void Run(Routine::Handle routine);
  void ResumeAll(std::vector<RoutineTicket>& list);
  void RunTimed();
  void RunDelayedCall(const Timed& entry);
  void PushTimed(Timed entry);
  RoutineTicket TakeSlot(Routine::Handle routine);
  void DestroyFrame(Routine::Handle routine);
  void DetachFromOwner(RoutineBook::Entry& routine);
  void ReportError(const RoutineBook::Entry& routine);
  void ThrowPendingFatal();

  Log& _log;
  std::uint64_t _frame = 0;
  double _time = 0.0;
  std::uint64_t _sequence = 0;
  // Every routine whose frame exists, so nothing is lost while it waits unseen; freed slots are
  // reused with the next generation.
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  // Shares its slots' numbering and generations.
  std::shared_ptr<RoutineBook> _book = std::make_shared<RoutineBook>();
  std::vector<RoutineTicket> _waitingFrame;
  std::vector<RoutineTicket> _dueThisFrame;
  std::vector<RoutineTicket> _resumeSoon;
  // Scratch list, kept to reuse its memory frame after frame.
  std::vector<RoutineTicket> _resuming;
  std::vector<Timed> _timed;  // a heap ordered by LaterFirst
  // A fatal error met where it cannot be thrown at once; thrown when the phase ends.
  std::exception_ptr _fatal;
};

}  // namespace engine

#include "engine/core/RoutineAwaiters.inl"
