#include "engine/core/Routine.h"

#include "engine/core/FatalError.h"
#include "engine/core/Scheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const FatalError&) {
    fatal = std::current_exception();
  } catch (...) {
    error = std::current_exception();
  }
}

void Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> handle) noexcept {
  if (RoutineState* state = handle.promise().state) state->scheduler->Finish(*state);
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

}  // namespace engine
