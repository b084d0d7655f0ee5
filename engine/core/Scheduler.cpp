#include "engine/core/Scheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FatalError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Game time is a sum of float frame times: a wait of 17 s must not miss its frame by rounding.
constexpr double kTimeEpsilon = 1e-6;

std::string OwnerName(const Component* owner) {
  return owner ? " on \"" + owner->GetGameObject().Path() + "\"" : std::string();
}
}  // namespace

Scheduler::~Scheduler() {
  std::vector<Routine::Handle> frames;
  for (const Slot& slot : _slots)
    if (slot.Coroutine) frames.push_back(slot.Coroutine);
  // Everything ends before any frame goes, so destructors run by the frames find no live routine.
  for (RoutineBook::Entry& entry : _book->Entries) {
    entry.Done = true;
    entry.Waiters.clear();
    DetachFromOwner(entry);
  }
  _slots.clear();
  _freeSlots.clear();
  _waitingFrame.clear();
  _dueThisFrame.clear();
  _resumeSoon.clear();
  _timed.clear();
  for (Routine::Handle frame : frames) frame.destroy();
}

RoutineHandle Scheduler::Start(Routine routine, Component& owner) {
  Routine::Handle coroutine = routine.Release();
  if (!coroutine || !owner.IsAlive()) {
    if (coroutine) coroutine.destroy();
    return RoutineHandle(_book, RoutineBook::kNeverStarted);
  }
  const RoutineTicket ticket = TakeSlot(coroutine);
  RoutineBook::Entry& entry = _book->Entries[ticket.Slot];
  entry.Done = false;
  entry.Owner = &owner;
  entry.OwnerSlot = owner._routines.size();
  owner._routines.push_back(coroutine);
  Routine::promise_type& promise = coroutine.promise();
  promise.Driver = this;
  promise.Ticket = ticket;
  Run(coroutine);
  ThrowPendingFatal();
  return RoutineHandle(_book, ticket);
}

void Scheduler::CallLater(Component& owner, float seconds, std::function<void()> action) {
  if (!owner.IsAlive() || !action) return;
  PushTimed({_time + seconds,
             0,
             _frame,
             {},
             std::static_pointer_cast<Component>(owner.shared_from_this()),
             std::move(action)});
}

void Scheduler::BeginFrame(std::uint64_t frame, double time) {
  _frame = frame;
  _time = time;
  if (_dueThisFrame.empty()) {
    _dueThisFrame.swap(_waitingFrame);
  } else {
    _dueThisFrame.insert(_dueThisFrame.end(), _waitingFrame.begin(), _waitingFrame.end());
    _waitingFrame.clear();
  }
}

void Scheduler::RunDue() {
  ResumeAll(_resumeSoon);
  ResumeAll(_dueThisFrame);
  RunTimed();
  // Routines cancelled during this phase still release their waiters in it.
  while (!_resumeSoon.empty()) ResumeAll(_resumeSoon);
  ThrowPendingFatal();
}

void Scheduler::ResumeAll(std::vector<RoutineTicket>& list) {
  _resuming.swap(list);
  // Nothing adds to `_resuming` while it is walked, so its ends can stay in registers.
  for (const RoutineTicket *it = _resuming.data(), *end = it + _resuming.size(); it != end; ++it)
    Resume(*it);
  _resuming.clear();
}

void Scheduler::Resume(RoutineTicket routine) {
  if (IsCurrent(routine)) [[likely]]
    Run(_slots[routine.Slot].Coroutine);
}

void Scheduler::Run(Routine::Handle routine) {
  Routine::promise_type& promise = routine.promise();
  if (promise.Running) [[unlikely]]
    return;
  promise.Running = true;
  routine.resume();
  promise.Running = false;
  if (promise.Cancelled || routine.done()) [[unlikely]]
    DestroyFrame(routine);
}

void Scheduler::RunTimed() {
  std::vector<Timed> notYet;
  while (!_timed.empty() && _timed.front().due <= _time + kTimeEpsilon) {
    std::pop_heap(_timed.begin(), _timed.end(), LaterFirst{});
    Timed entry = std::move(_timed.back());
    _timed.pop_back();
    if (entry.frame >= _frame) {
      notYet.push_back(std::move(entry));
    } else if (entry.action) {
      RunDelayedCall(entry);
    } else {
      Resume(entry.routine);
    }
  }
  for (Timed& entry : notYet) PushTimed(std::move(entry));
}

void Scheduler::RunDelayedCall(const Timed& entry) {
  const std::shared_ptr<Component> owner = entry.owner.lock();
  if (!owner || !owner->IsAlive()) return;
  try {
    entry.action();
  } catch (const FatalError&) {
    if (!_fatal) _fatal = std::current_exception();
  } catch (const std::exception& e) {
    _log.Write("Delayed call" + OwnerName(owner.get()) + " failed: " + e.what());
  }
}

void Scheduler::WaitFrameGrowing(RoutineTicket routine) {
  _waitingFrame.push_back(routine);
}

void Scheduler::WaitSeconds(RoutineTicket routine, float seconds) {
  PushTimed({_time + seconds, 0, _frame, routine, {}, {}});
}

void Scheduler::WaitFor(RoutineTicket waiter, const RoutineBook& book, RoutineTicket target) {
  if (&book != _book.get())
    throw std::logic_error("a routine can only wait for routines of its own runtime");
  if (book.IsDone(target)) {
    _resumeSoon.push_back(waiter);
    return;
  }
  // Waiters that ended meanwhile are dropped before the list grows, so a long routine awaited by
  // many short ones keeps a list as long as its live waiters.
  std::vector<RoutineTicket>& waiters = _book->Entries[target.Slot].Waiters;
  if (waiters.size() == waiters.capacity())
    std::erase_if(waiters, [this](RoutineTicket ticket) { return !IsCurrent(ticket); });
  waiters.push_back(waiter);
}

void Scheduler::Finish(Routine::Handle routine) {
  RoutineBook::Entry& entry = _book->Entries[routine.promise().Ticket.Slot];
  if (entry.Error) ReportError(entry);
  entry.Error = nullptr;
  // Cancelled while its last step ran: its waiters are already on their way.
  if (entry.Done) return;
  entry.Done = true;
  DetachFromOwner(entry);
  // Resuming may start routines and move the book: nothing of `entry` is used from here on.
  const std::vector<RoutineTicket> waiters = std::exchange(entry.Waiters, {});
  for (RoutineTicket waiter : waiters) Resume(waiter);
}

void Scheduler::Cancel(Routine::Handle routine) {
  Routine::promise_type& promise = routine.promise();
  RoutineBook::Entry& entry = _book->Entries[promise.Ticket.Slot];
  if (entry.Done) return;
  entry.Done = true;
  DetachFromOwner(entry);
  _resumeSoon.insert(_resumeSoon.end(), entry.Waiters.begin(), entry.Waiters.end());
  entry.Waiters.clear();
  // A routine that cancels itself finishes its current step; Run drops its frame after.
  if (promise.Running) {
    promise.Cancelled = true;
  } else {
    DestroyFrame(routine);
  }
}

void Scheduler::Fail(RoutineTicket routine, std::exception_ptr error) noexcept {
  RoutineBook::Entry& entry = _book->Entries[routine.Slot];
  try {
    std::rethrow_exception(error);
  } catch (const FatalError&) {
    entry.Fatal = std::move(error);
  } catch (...) {
    entry.Error = std::move(error);
  }
}

void Scheduler::PushTimed(Timed entry) {
  if (entry.sequence == 0) entry.sequence = ++_sequence;
  _timed.push_back(std::move(entry));
  std::push_heap(_timed.begin(), _timed.end(), LaterFirst{});
}

RoutineTicket Scheduler::TakeSlot(Routine::Handle routine) {
  if (_freeSlots.empty()) {
    _slots.push_back({routine, 0});
    _book->Entries.emplace_back();
    return {static_cast<std::uint32_t>(_slots.size() - 1), 0};
  }
  const std::uint32_t index = _freeSlots.back();
  _freeSlots.pop_back();
  _slots[index].Coroutine = routine;
  return {index, _slots[index].Generation};
}

void Scheduler::DestroyFrame(Routine::Handle routine) {
  const std::uint32_t index = routine.promise().Ticket.Slot;
  // The slot goes first: tickets still in wait lists and handles no longer match it, and the
  // frame's destructors may start routines that reuse it.
  Slot& slot = _slots[index];
  slot.Coroutine = {};
  ++slot.Generation;
  RoutineBook::Entry& entry = _book->Entries[index];
  entry.Generation = slot.Generation;
  if (entry.Fatal && !_fatal) _fatal = entry.Fatal;
  entry.Fatal = nullptr;
  _freeSlots.push_back(index);
  routine.destroy();
}

void Scheduler::DetachFromOwner(RoutineBook::Entry& routine) {
  if (!routine.Owner) return;
  std::vector<Routine::Handle>& list = routine.Owner->_routines;
  const std::size_t slot = routine.OwnerSlot;
  list[slot] = list.back();
  _book->Entries[list[slot].promise().Ticket.Slot].OwnerSlot = slot;
  list.pop_back();
  routine.Owner = nullptr;
}

void Scheduler::ThrowPendingFatal() {
  if (!_fatal) return;
  std::rethrow_exception(std::exchange(_fatal, nullptr));
}

void Scheduler::ReportError(const RoutineBook::Entry& routine) {
  try {
    std::rethrow_exception(routine.Error);
  } catch (const std::exception& e) {
    _log.Write("Routine" + OwnerName(routine.Owner) + " ended by an error: " + e.what());
  } catch (...) {
    _log.Write("Routine" + OwnerName(routine.Owner) + " ended by an unknown error");
  }
}

std::size_t Scheduler::WaitingCount() const {
  return _waitingFrame.size() + _dueThisFrame.size() + _resumeSoon.size() + _timed.size();
}

std::size_t Scheduler::LiveCount() const {
  return _slots.size() - _freeSlots.size();
}

}  // namespace engine
