/*
 * Checks routines at the edges of their lives: cancelled during a wait, outlived by their handle,
 * ended by a fatal error, or waiting on a routine of another runtime. A Host component starts each
 * routine; the first step runs inside StartRoutine, later ones in the routine phase of following
 * frames, and destroying the host ends it. The routines report through references to counters and
 * lists in the test, so those must outlive the last step.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FatalError.h"
#include "engine/core/Routine.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

class Host : public Component {};

using RoutineLifetimeTest = CoreTest;

// Counts before it waits, so the counter is 1 as soon as the routine is started and grows by one
// in each routine phase.
Routine CountForever(int& steps) {
  for (;;) {
    ++steps;
    co_await NextFrame{};
  }
}

// Waits before it notes anything, so the frame it is started in never appears in the list.
Routine NoteEveryFrame(Runtime& rt, std::vector<std::uint64_t>& resumedIn) {
  for (;;) {
    co_await NextFrame{};
    resumedIn.push_back(rt.Time().Frame);
  }
}

Routine WaitOneFrame() {
  co_await NextFrame{};
}
Routine WaitABitOverAFrame() {
  // One and a half frames is due in frame 2 when started before frame 1, which is inside the three
  // frames the test watches.
  co_await WaitSeconds{1.5f * kDt};
}
Routine WaitFor(RoutineHandle awaited) {
  co_await awaited;
}

enum class Wait { OneFrame, Seconds, AnotherRoutine };

struct StaleWaitCase {
  const char* Name;
  Wait Kind;
};

class StaleWaitTest : public RoutineLifetimeTest,
                      public ::testing::WithParamInterface<StaleWaitCase> {};

// A routine cancelled mid-wait leaves its wait behind; the routine started after it takes its
// place in the scheduler and must still run exactly once a frame.
TEST_P(StaleWaitTest, TheWaitOfACancelledRoutineNeverResumesTheOneStartedAfterIt) {
  int awaitedSteps = 0;
  Host& awaitedHost = scene.CreateObject("Awaited").AddComponent<Host>();
  RoutineHandle awaited = awaitedHost.StartRoutine(CountForever(awaitedSteps));
  Host& doomed = scene.CreateObject("Doomed").AddComponent<Host>();
  RoutineHandle cancelled;
  switch (GetParam().Kind) {
    case Wait::OneFrame:
      cancelled = doomed.StartRoutine(WaitOneFrame());
      break;
    case Wait::Seconds:
      cancelled = doomed.StartRoutine(WaitABitOverAFrame());
      break;
    case Wait::AnotherRoutine:
      cancelled = doomed.StartRoutine(WaitFor(awaited));
      break;
  }
  // No frame has been stepped yet, so the wait is still pending when the successor is started.
  scene.DestroyNow(doomed);
  std::vector<std::uint64_t> resumedIn;
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  RoutineHandle successor = host.StartRoutine(NoteEveryFrame(runtime, resumedIn));
  Step();
  // Its waiters, the cancelled one among them, are released in the next routine phase.
  scene.DestroyNow(awaitedHost);
  // Frame 1 has passed and these are frames 2 and 3, so each kind of stale wait has come due by
  // the end.
  Step(2);
  // A leftover wait that reached the successor would put a frame number in the list twice.
  EXPECT_EQ(resumedIn, (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_TRUE(cancelled.IsDone());
  EXPECT_FALSE(successor.IsDone());
  // Only the successor is left; the cancelled routine and the awaited one both ended with their
  // hosts.
  EXPECT_EQ(runtime.GetScheduler().LiveCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Waits, StaleWaitTest,
                         ::testing::Values(StaleWaitCase{"OneFrame", Wait::OneFrame},
                                           StaleWaitCase{"Seconds", Wait::Seconds},
                                           StaleWaitCase{"AnotherRoutine", Wait::AnotherRoutine}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RoutineHandleTest, AHandleStillAnswersAfterItsRuntimeIsGone) {
  int steps = 0;
  // Declared outside the block so that it outlives the runtime made inside.
  RoutineHandle handle;
  {
    Runtime runtime(VOIDRIFT_TEST_DIR);
    Host& host = runtime.GetScene().CreateObject("Host").AddComponent<Host>();
    handle = host.StartRoutine(CountForever(steps));
    runtime.Step(kDt);
    EXPECT_FALSE(handle.IsDone());
  }
  EXPECT_TRUE(handle.IsValid());
  EXPECT_TRUE(handle.IsDone());
  // One step inside StartRoutine and one in the single frame; tearing the runtime down adds none.
  EXPECT_EQ(steps, 2);
}

// With 0 frames the loop is skipped and the throw comes out of StartRoutine itself. With 2 it
// comes in the routine phase of frame 2.
Routine ThrowFatalAfter(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  throw FatalError("the data folder is missing");
}

struct FatalCase {
  const char* Name;
  int FramesBefore;
};

class FatalRoutineTest : public RoutineLifetimeTest,
                         public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalRoutineTest, AFatalErrorLeavesTheFrameLoopInsteadOfTheLog) {
  const int frames = GetParam().FramesBefore;
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  if (frames == 0) {
    EXPECT_THROW(host.StartRoutine(ThrowFatalAfter(0)), FatalError);
  } else {
    host.StartRoutine(ThrowFatalAfter(frames));
    // For two frames this steps frame 1, which must pass quietly; the throw belongs to the next
    // step.
    Step(frames - 1);
    EXPECT_THROW(Step(), FatalError);
  }
  EXPECT_TRUE(runtime.GetLog().Lines().empty());
  // The failed routine must not stay behind in the scheduler, even though its error left the frame
  // loop.
  EXPECT_EQ(runtime.GetScheduler().LiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, FatalRoutineTest,
                         ::testing::Values(FatalCase{"InTheFirstStep", 0},
                                           FatalCase{"AfterTwoFrames", 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RoutineLifetimeTest, WaitingForARoutineOfAnotherRuntimeEndsTheWaiterWithALogLine) {
  int steps = 0;
  Runtime other(VOIDRIFT_TEST_DIR);
  Host& otherHost = other.GetScene().CreateObject("Elsewhere").AddComponent<Host>();
  RoutineHandle foreign = otherHost.StartRoutine(CountForever(steps));
  Host& host = scene.CreateObject("Waiter").AddComponent<Host>();
  RoutineHandle waiter = host.StartRoutine(WaitFor(foreign));
  // No frame has been stepped: the waiter ends inside StartRoutine, at the wait itself, instead of
  // suspending.
  EXPECT_TRUE(waiter.IsDone());
  ASSERT_EQ(runtime.GetLog().Lines().size(), 1u);
  EXPECT_NE(runtime.GetLog().Lines()[0].find("its own runtime"), std::string::npos);
  // The line must also name the waiting object, so the log tells whose routine ended.
  EXPECT_NE(runtime.GetLog().Lines()[0].find("Waiter"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
