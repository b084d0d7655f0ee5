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

// Names one started routine in the scheduler's table. A wait list holds tickets, not frames: once
// the routine ends its slot's generation moves on and the ticket is skipped, never followed.
struct RoutineTicket {
  std::uint32_t Slot = 0;
  std::uint32_t Generation = 0;
};

// Book-keeping of started routines off the resume path, one entry per scheduler slot, kept apart
// so that frames, allocated one after another, lie side by side. Handles share it, so they still
// answer after the routine, and even the scheduler, are gone.
struct RoutineBook {
  struct Entry {
    std::uint32_t Generation = 0;
    bool Done = true;
    std::vector<RoutineTicket> Waiters;
    // Set while the routine has not ended; its component cancels it when destroyed.
    Component* Owner = nullptr;
    std::size_t OwnerSlot = 0;
    std::exception_ptr Error;
    // An error that must stop the program; it leaves the routine phase instead of the log.
    std::exception_ptr Fatal;
  };
  // Names a routine that ended before it started: past every entry.
  static constexpr RoutineTicket kNeverStarted{static_cast<std::uint32_t>(-1), 0};

  bool IsDone(RoutineTicket routine) const {
    return routine.Slot >= Entries.size() ||
           Entries[routine.Slot].Generation != routine.Generation || Entries[routine.Slot].Done;
  }

  std::vector<Entry> Entries;
};

class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // Out of line: the frame's teardown stays out of every resume's code.
    ~promise_type();
    // Member-function routines pass their object first: keep it alive for the routine's life.
    template <class Host, class... Args>
    requires std::is_base_of_v<Object, std::remove_cvref_t<Host>>
    explicit promise_type(Host& host, Args&&...)
        : KeepAlive(std::const_pointer_cast<Object>(
              std::static_pointer_cast<const Object>(host.shared_from_this()))) {}
    template <class Host, class... Args>
    requires(!std::is_base_of_v<Object, std::remove_cvref_t<Host>>) explicit promise_type(
        Host&, Args&&...) {}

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

    // Kept small: a resume reads and writes the frame, and a smaller frame streams faster.
    Scheduler* Driver = nullptr;
    RoutineTicket Ticket;
    bool Running = false;
    // Ended by its component while it ran: the frame goes once the step returns.
    bool Cancelled = false;
    std::shared_ptr<Object> KeepAlive;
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

// What StartRoutine returns; another routine can `co_await` it. It stays valid after the
// routine's frame is gone.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::shared_ptr<const RoutineBook> book, RoutineTicket routine)
      : _book(std::move(book)), _routine(routine) {}

  bool IsValid() const { return _book != nullptr; }
  bool IsDone() const { return !_book || _book->IsDone(_routine); }

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<const RoutineBook> _book;
  RoutineTicket _routine;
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
