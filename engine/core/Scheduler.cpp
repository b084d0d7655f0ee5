#include "engine/core/Scheduler.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Game time is a sum of float frame times: a wait of 17 s must not miss its frame by rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  // Frames may hold the last handles of other routines; drop the lists before the states go.
  _waitingFrame.clear();
  _dueThisFrame.clear();
  _resumeSoon.clear();
  while (!_timed.empty()) _timed.pop();
}

RoutineHandle Scheduler::Start(Routine routine, Component& owner) {
  auto state = std::make_shared<RoutineState>();
  state->self = state;
  state->scheduler = this;
  state->coroutine = routine.Release();
  state->owner = std::static_pointer_cast<Component>(owner.shared_from_this());
  state->coroutine.promise().state = state.get();
  owner._routines.push_back(state);
  state->Resume();
  return RoutineHandle(state);
}

void Scheduler::CallLater(Component& owner, float seconds, std::function<void()> action) {
  PushTimed({_time + seconds, 0, _frame, nullptr,
             std::static_pointer_cast<Component>(owner.shared_from_this()), std::move(action)});
}

void Scheduler::BeginFrame(std::uint64_t frame, double time) {
  _frame = frame;
  _time = time;
  _dueThisFrame.insert(_dueThisFrame.end(), _waitingFrame.begin(), _waitingFrame.end());
  _waitingFrame.clear();
}

void Scheduler::RunDue() {
  std::vector<std::shared_ptr<RoutineState>> soon = std::move(_resumeSoon);
  _resumeSoon.clear();
  for (const auto& routine : soon) routine->Resume();

  std::vector<std::shared_ptr<RoutineState>> due = std::move(_dueThisFrame);
  _dueThisFrame.clear();
  for (const auto& routine : due) routine->Resume();

  RunTimed();
}

void Scheduler::RunTimed() {
  std::vector<Timed> notYet;
  while (!_timed.empty() && _timed.top().due <= _time + kTimeEpsilon) {
    Timed entry = _timed.top();
    _timed.pop();
    if (entry.frame >= _frame) {
      notYet.push_back(std::move(entry));
      continue;
    }
    if (entry.routine) {
      entry.routine->Resume();
    } else if (auto owner = entry.owner.lock(); owner && owner->IsAlive()) {
      entry.action();
    }
  }
  for (auto& entry : notYet) _timed.push(std::move(entry));
}

void Scheduler::WaitFrame(std::shared_ptr<RoutineState> routine) {
  _waitingFrame.push_back(std::move(routine));
}

void Scheduler::WaitSeconds(std::shared_ptr<RoutineState> routine, float seconds) {
  PushTimed({_time + seconds, 0, _frame, std::move(routine), {}, {}});
}

void Scheduler::ResumeSoon(std::shared_ptr<RoutineState> routine) {
  _resumeSoon.push_back(std::move(routine));
}

void Scheduler::PushTimed(Timed entry) {
  entry.sequence = ++_sequence;
  _timed.push(std::move(entry));
}

void Scheduler::ReportError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    _log.Write(std::string("Routine ended by an error: ") + e.what());
  } catch (...) {
    _log.Write("Routine ended by an unknown error");
  }
}

std::size_t Scheduler::WaitingCount() const {
  return _waitingFrame.size() + _dueThisFrame.size() + _resumeSoon.size() + _timed.size();
}

}  // namespace engine
