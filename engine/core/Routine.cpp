#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"

namespace engine {

void Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> handle) noexcept {
  if (handle.promise().error && handle.promise().state)
    handle.promise().state->scheduler->ReportError(handle.promise().error);
  if (RoutineState* state = handle.promise().state) state->Finish();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

RoutineState::~RoutineState() {
  if (coroutine) coroutine.destroy();
}

void RoutineState::Resume() {
  if (done || !coroutine) return;
  std::shared_ptr<RoutineState> keep = self.lock();
  std::shared_ptr<Component> ownerNow = owner.lock();
  if (!ownerNow || !ownerNow->IsAlive()) {
    Cancel();
    return;
  }
  running = true;
  coroutine.resume();
  running = false;
  // The frame is no longer needed once the routine has ended (normally or by cancellation
  // requested during its own step); destroying it releases the keep-alive of its object.
  if (done && coroutine) {
    coroutine.destroy();
    coroutine = {};
  }
}

void RoutineState::Finish() {
  done = true;
  std::vector<std::shared_ptr<RoutineState>> ready = std::move(waiters);
  waiters.clear();
  for (const auto& waiter : ready) waiter->Resume();
}

void RoutineState::Cancel() {
  if (done) return;
  done = true;
  cancelRequested = true;
  if (!running && coroutine) {
    coroutine.destroy();
    coroutine = {};
  }
  std::vector<std::shared_ptr<RoutineState>> ready = std::move(waiters);
  waiters.clear();
  for (auto& waiter : ready) scheduler->ResumeSoon(std::move(waiter));
}

namespace {
std::shared_ptr<RoutineState> StateOf(Routine::Handle handle) {
  return handle.promise().state->self.lock();
}
}  // namespace

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
  _state->waiters.push_back(StateOf(waiter));
}

void NextFrame::await_suspend(Routine::Handle waiter) const {
  auto state = StateOf(waiter);
  state->scheduler->WaitFrame(state);
}

void WaitSeconds::await_suspend(Routine::Handle waiter) const {
  auto state = StateOf(waiter);
  state->scheduler->WaitSeconds(state, seconds);
}

}  // namespace engine
