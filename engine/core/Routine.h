#pragma once
// Routines: C++20 coroutines driven by the frame loop.
//
//   Routine Component::Blink() { co_await WaitSeconds{0.3f}; ... co_await NextFrame{}; }
//
// Starting a routine runs its first step before the start call returns. A step may wait one
// frame (NextFrame: resumes in the routine phase of the next frame), seconds of game time
// (WaitSeconds) or another routine (co_await handle: resumes as soon as that one ends). A routine
// ends without running further when the component it was started on is destroyed. An exception
// thrown inside a routine ends that routine alone and is written to the log. A routine that is a
// member function keeps its object's memory alive until it ends.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scheduler;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // Member-function routines pass their object first: keep it alive for the routine's life.
    template <class Self, class... Args>
    requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    explicit promise_type(Self& self, Args&&...)
        : self(std::const_pointer_cast<Object>(
              std::static_pointer_cast<const Object>(self.shared_from_this()))) {}
    template <class Self, class... Args>
    requires(!std::is_base_of_v<Object, std::remove_cvref_t<Self>>) explicit promise_type(
        Self&, Args&&...) {}

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> handle) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;

    std::shared_ptr<Object> self;
    RoutineState* state = nullptr;
    std::exception_ptr error;
    // An error that must stop the program; it leaves the routine phase instead of the log.
    std::exception_ptr fatal;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// Book-keeping of one started routine. The scheduler owns it while the routine runs or sits in
// a wait list; handles share it so they can still ask whether it is done.
struct RoutineState {
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState();

  // What every resume touches comes first.
  Scheduler* scheduler = nullptr;
  Routine::Handle coroutine;
  // How many wait lists (frame, timed, another routine's waiters) hold this routine.
  std::uint32_t queued = 0;
  bool done = false;
  bool running = false;
  // Set while the routine has not ended; its component cancels it when destroyed.
  Component* owner = nullptr;
  std::size_t ownerSlot = kNoSlot;
  std::size_t liveSlot = kNoSlot;
  // Routines that wait for this one to end.
  std::vector<RoutineState*> waiters;
};

// What StartRoutine returns; another routine can `co_await` it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

  bool IsValid() const { return _state != nullptr; }
  bool IsDone() const { return !_state || _state->done; }

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> _state;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

}  // namespace engine

// The awaiters are inline and need the scheduler: a one-frame wait is the routine phase's hot path.
#include "engine/core/Scheduler.h"
