#include "engine/core/Scheduler.h"

#include <algorithm>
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
  std::vector<std::shared_ptr<RoutineState>> live = std::move(_live);
  _live.clear();
  // Everything ends before any frame goes, so destructors run by the frames find no live routine.
  for (const auto& routine : live) {
    routine->done = true;
    DetachFromOwner(*routine);
    routine->waiters.clear();
    routine->queued = 0;
    routine->liveSlot = RoutineState::kNoSlot;
  }
  _waitingFrame.clear();
  _dueThisFrame.clear();
  _resumeSoon.clear();
  _timed.clear();
  for (const auto& routine : live) DestroyFrame(*routine);
}

RoutineHandle Scheduler::Start(Routine routine, Component& owner) {
  auto state = std::make_shared<RoutineState>();
  state->scheduler = this;
  state->coroutine = routine.Release();
  if (!state->coroutine || !owner.IsAlive()) {
    state->done = true;
    return RoutineHandle(std::move(state));
  }
  state->coroutine.promise().state = state.get();
  state->owner = &owner;
  state->ownerSlot = owner._routines.size();
  owner._routines.push_back(state.get());
  state->liveSlot = _live.size();
  _live.push_back(state);
  Resume(*state);
  ThrowPendingFatal();
  return RoutineHandle(std::move(state));
}

void Scheduler::CallLater(Component& owner, float seconds, std::function<void()> action) {
  if (!owner.IsAlive() || !action) return;
  PushTimed({_time + seconds, 0, _frame, nullptr,
             std::static_pointer_cast<Component>(owner.shared_from_this()), std::move(action)});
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

void Scheduler::ResumeAll(std::vector<RoutineState*>& list) {
  _resuming.swap(list);
  // Nothing adds to `_resuming` while it is walked, so its ends can stay in registers.
  for (RoutineState *const *it = _resuming.data(), *const *end = it + _resuming.size(); it != end;
       ++it) {
    --(*it)->queued;
    Resume(**it);
  }
  _resuming.clear();
}

void Scheduler::Resume(RoutineState& routine) {
  if (!routine.done && !routine.running) [[likely]] {
    routine.running = true;
    routine.coroutine.resume();
    routine.running = false;
    if (!routine.done) [[likely]]
      return;
    DestroyFrame(routine);
  }
  ReleaseIfUnused(routine);
}

void Scheduler::RunTimed() {
  std::vector<Timed> notYet;
  while (!_timed.empty() && _timed.front().due <= _time + kTimeEpsilon) {
    std::pop_heap(_timed.begin(), _timed.end(), LaterFirst{});
    Timed entry = std::move(_timed.back());
    _timed.pop_back();
    if (entry.frame >= _frame) {
      notYet.push_back(std::move(entry));
    } else if (entry.routine) {
      --entry.routine->queued;
      Resume(*entry.routine);
    } else {
      RunDelayedCall(entry);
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

void Scheduler::WaitSeconds(RoutineState& routine, float seconds) {
  if (routine.done) return;
  ++routine.queued;
  PushTimed({_time + seconds, 0, _frame, &routine, {}, {}});
}

void Scheduler::WaitFor(RoutineState& waiter, RoutineState& target) {
  if (waiter.done) return;
  ++waiter.queued;
  if (target.done) {
    _resumeSoon.push_back(&waiter);
  } else {
    target.waiters.push_back(&waiter);
  }
}

void Scheduler::Finish(RoutineState& routine) {
  if (routine.coroutine.promise().error) ReportError(routine, routine.coroutine.promise().error);
  routine.done = true;
  DetachFromOwner(routine);
  std::vector<RoutineState*> waiters = std::move(routine.waiters);
  routine.waiters.clear();
  for (RoutineState* waiter : waiters) {
    --waiter->queued;
    Resume(*waiter);
  }
}

void Scheduler::Cancel(RoutineState& routine) {
  if (routine.done) return;
  routine.done = true;
  DetachFromOwner(routine);
  _resumeSoon.insert(_resumeSoon.end(), routine.waiters.begin(), routine.waiters.end());
  routine.waiters.clear();
  // A routine that cancels itself finishes its current step; Resume drops its frame after.
  if (!routine.running) {
    DestroyFrame(routine);
    ReleaseIfUnused(routine);
  }
}

void Scheduler::PushTimed(Timed entry) {
  if (entry.sequence == 0) entry.sequence = ++_sequence;
  _timed.push_back(std::move(entry));
  std::push_heap(_timed.begin(), _timed.end(), LaterFirst{});
}

void Scheduler::DestroyFrame(RoutineState& routine) {
  if (!routine.coroutine) return;
  Routine::Handle coroutine = std::exchange(routine.coroutine, {});
  if (coroutine.promise().fatal && !_fatal) _fatal = coroutine.promise().fatal;
  coroutine.destroy();
}

void Scheduler::DetachFromOwner(RoutineState& routine) {
  if (!routine.owner) return;
  std::vector<RoutineState*>& list = routine.owner->_routines;
  const std::size_t slot = routine.ownerSlot;
  list[slot] = list.back();
  list[slot]->ownerSlot = slot;
  list.pop_back();
  routine.owner = nullptr;
  routine.ownerSlot = RoutineState::kNoSlot;
}

void Scheduler::ReleaseIfUnused(RoutineState& routine) {
  if (!routine.done || routine.running || routine.queued > 0) return;
  const std::size_t slot = routine.liveSlot;
  if (slot == RoutineState::kNoSlot) return;
  routine.liveSlot = RoutineState::kNoSlot;
  // May be the last owner: `routine` must not be touched once this goes.
  std::shared_ptr<RoutineState> released = std::move(_live[slot]);
  if (slot + 1 != _live.size()) {
    _live[slot] = std::move(_live.back());
    _live[slot]->liveSlot = slot;
  }
  _live.pop_back();
}

void Scheduler::ThrowPendingFatal() {
  if (!_fatal) return;
  std::rethrow_exception(std::exchange(_fatal, nullptr));
}

void Scheduler::ReportError(const RoutineState& routine, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    _log.Write("Routine" + OwnerName(routine.owner) + " ended by an error: " + e.what());
  } catch (...) {
    _log.Write("Routine" + OwnerName(routine.owner) + " ended by an unknown error");
  }
}

std::size_t Scheduler::WaitingCount() const {
  return _waitingFrame.size() + _dueThisFrame.size() + _resumeSoon.size() + _timed.size();
}

std::size_t Scheduler::LiveCount() const {
  return _live.size();
}

}  // namespace engine
