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
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Object;
class Scheduler;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // Member-function routines pass their object first: keep it alive for the routine's life.
    template <class Self, class... Args>
      requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    explicit promise_type(Self& self, Args&&...) : self(self.shared_from_this()) {}
    template <class Self, class... Args>
      requires(!std::is_base_of_v<Object, std::remove_cvref_t<Self>>)
    explicit promise_type(Self&, Args&&...) {}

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
    void unhandled_exception() { error = std::current_exception(); }

    std::shared_ptr<Object> self;
    RoutineState* state = nullptr;
    std::exception_ptr error;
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

// Shared state of one started routine; owned by handles, the scheduler's wait lists and the
// waiters that wait on it.
struct RoutineState {
  ~RoutineState();
  void Resume();
  // Ends the routine without running further; waiters resume in the next routine phase.
  void Cancel();
  void Finish();

  Scheduler* scheduler = nullptr;
  Routine::Handle coroutine;
  std::weak_ptr<Component> owner;
  std::vector<std::shared_ptr<RoutineState>> waiters;
  bool done = false;
  bool running = false;
  bool cancelRequested = false;
  std::weak_ptr<RoutineState> self;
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
