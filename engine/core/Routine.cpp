/*
 * Settles how a routine's frame ends: a Routine destroys the frame it still holds, unless Release
 * gave it away, and a started routine reports errors and completion to its scheduler.
 */
#include "engine/core/Routine.h"

#include "engine/core/Scheduler.h"

namespace engine {

Routine::promise_type::~promise_type() = default;

// Only started routines run, so the scheduler is always set here.
void Routine::promise_type::unhandled_exception() noexcept {
  // The coroutine then goes on to its final suspend, so Finish follows Fail.
  Driver->Fail(Ticket, std::current_exception());
}

void Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> handle) noexcept {
  handle.promise().Driver->Finish(handle);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    // Emptying the source leaves one owner, so the frame is not destroyed twice.
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

}  // namespace engine
