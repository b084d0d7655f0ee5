#pragma once
// The awaiters of Routine.h; included at the end of Scheduler.h, once the scheduler is declared.

namespace engine {

inline void RoutineHandle::await_suspend(Routine::Handle waiter) const {
  Routine::promise_type& promise = waiter.promise();
  promise.Driver->WaitFor(promise.Ticket, *_book, _routine);
}

inline void NextFrame::await_suspend(Routine::Handle waiter) const {
  Routine::promise_type& promise = waiter.promise();
  promise.Driver->WaitFrame(promise.Ticket);
}

inline void WaitSeconds::await_suspend(Routine::Handle waiter) const {
  Routine::promise_type& promise = waiter.promise();
  promise.Driver->WaitSeconds(promise.Ticket, seconds);
}

}  // namespace engine
