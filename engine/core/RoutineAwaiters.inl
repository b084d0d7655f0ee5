#pragma once
// The awaiters of Routine.h; included at the end of Scheduler.h, once the scheduler is declared.

namespace engine {

inline void RoutineHandle::await_suspend(Routine::Handle waiter) const {
  RoutineState& state = *waiter.promise().state;
  state.scheduler->WaitFor(state, *_state);
}

inline void NextFrame::await_suspend(Routine::Handle waiter) const {
  RoutineState& state = *waiter.promise().state;
  state.scheduler->WaitFrame(state);
}

inline void WaitSeconds::await_suspend(Routine::Handle waiter) const {
  RoutineState& state = *waiter.promise().state;
  state.scheduler->WaitSeconds(state, seconds);
}

}  // namespace engine
