/*
 * Checks at which point of a frame routines run. The first step happens inside StartRoutine, later
 * steps come in the routine phase after the frame callbacks, and end-of-frame destruction follows
 * both. Small coroutines note frame numbers or journal lines, and a helper component acts in the
 * callbacks of a chosen frame; the tests step an exact number of frames and compare. The rest
 * covers waiting on other routines, cancellation, exceptions, member routines and delayed calls.
 */
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Runs `action` in its per-frame callback of frame `frame`.
class OnFrameAt : public Component {
 public:
  // The first step is frame 1, so an action given frame 0 would never run.
  OnFrameAt(std::uint64_t frame, std::function<void(OnFrameAt&)> action)
      : _frame(frame), _action(std::move(action)) {}
  void OnFrame(float) override {
    // Passes itself along so that the action can start routines owned by this component.
    if (GetRuntime().Time().Frame == _frame) _action(*this);
  }

 private:
  std::uint64_t _frame;
  std::function<void(OnFrameAt&)> _action;
};

// Holds routines written as lambdas; the lambdas capture only what outlives them.
class Host : public Component {};

using RoutineTest = CoreTest;

// Sets the flag ahead of the first wait, so the caller can tell whether that step ran before
// StartRoutine returned. Started before any frame with a count of 2, it ends in frame 2.
Routine MarkThenWaitFrames(bool& started, int frames, std::uint64_t& endedIn, Runtime& rt) {
  started = true;
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  endedIn = rt.Time().Frame;
}

TEST_F(RoutineTest, TheFirstStepRunsInsideStartRoutine) {
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  bool started = false;
  std::uint64_t endedIn = 0;
  RoutineHandle handle = host.StartRoutine(MarkThenWaitFrames(started, 2, endedIn, runtime));
  EXPECT_TRUE(started);
  EXPECT_FALSE(handle.IsDone());
  Step(2);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(endedIn, 2u);
}

TEST_F(RoutineTest, PhasesOfOneFrameComeInOrder) {
  GameObject& object = scene.CreateObject("A");
  Recorder& recorder = AddRecorder(object, "A");
  // Writes its first line at once, which is why the journal has a routine entry for frame 0.
  recorder.StartRoutine(recorder.EveryRoutinePhase());
  Step();
  // Asked for between frames 1 and 2, yet frame 2 still runs its callback and its routine phase
  // before the object goes. The second of the two steps shows that nothing follows.
  scene.DestroyAtEndOfFrame(object);
  Step(2);
  EXPECT_EQ(journal, (Journal{"0 A create", "0 A routine", "1 A first-run", "1 A frame",
                              "1 A routine", "2 A frame", "2 A routine", "2 A destroy"}));
}

struct NextFrameCase {
  const char* Name;
  // Where the routine is started: 0 before any frame, else in that frame's callback or, with
  // FromRoutinePhase, in that frame's routine phase.
  std::uint64_t StartFrame;
  // Has no effect when StartFrame is 0, since that case is chosen first.
  bool FromRoutinePhase;
  std::uint64_t ResumesIn;
};

class NextFrameTest : public RoutineTest, public ::testing::WithParamInterface<NextFrameCase> {};

Routine WaitOneFrame(Runtime& rt, std::uint64_t& resumedIn) {
  co_await NextFrame{};
  resumedIn = rt.Time().Frame;
}

// Idles until the routine phase of the given frame and starts the other routine from there. With
// 3, that one begins to wait during phase 3 and must not be picked up again in the same phase,
// only in frame 4.
Routine StartInRoutinePhase(Component& host, std::uint64_t frame, std::uint64_t& resumedIn) {
  Runtime& rt = host.GetRuntime();
  while (rt.Time().Frame < frame) co_await NextFrame{};
  host.StartRoutine(WaitOneFrame(rt, resumedIn));
}

TEST_P(NextFrameTest, ResumesInTheRoutinePhaseOfTheNextFrame) {
  const NextFrameCase& c = GetParam();
  std::uint64_t resumedIn = 0;
  GameObject& object = scene.CreateObject("Host");
  Host& host = object.AddComponent<Host>();
  if (c.StartFrame == 0) {
    host.StartRoutine(WaitOneFrame(runtime, resumedIn));
  } else if (c.FromRoutinePhase) {
    host.StartRoutine(StartInRoutinePhase(host, c.StartFrame, resumedIn));
  } else {
    // The captured locals stay valid because the callback runs only during the steps below.
    object.AddComponent<OnFrameAt>(c.StartFrame, [&](OnFrameAt& self) {
      self.StartRoutine(WaitOneFrame(runtime, resumedIn));
    });
  }
  // Stops one frame short: for a resume in frame 4 it steps 3 frames, and the single step after
  // the check must bring the result. For frame 1 it steps none.
  Step(static_cast<int>(c.ResumesIn) - 1);
  EXPECT_EQ(resumedIn, 0u) << "resumed a frame early";
  Step();
  EXPECT_EQ(resumedIn, c.ResumesIn);
}

INSTANTIATE_TEST_SUITE_P(Starts, NextFrameTest,
                         ::testing::Values(NextFrameCase{"BeforeAnyFrame", 0, false, 1},
                                           NextFrameCase{"InAFrameCallback", 3, false, 4},
                                           NextFrameCase{"InTheRoutinePhase", 3, true, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct WaitCase {
  const char* Name;
  float Seconds;
  // Counted from the frame in which the wait starts, and at least 1 even for a wait of zero
  // seconds.
  std::uint64_t FramesLater;
};

class WaitSecondsTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

Routine WaitThenNote(Runtime& rt, float seconds, std::uint64_t& resumedIn) {
  co_await WaitSeconds{seconds};
  resumedIn = rt.Time().Frame;
}

TEST_P(WaitSecondsTest, ResumesInTheFirstFrameWhoseTimeHasComeNeverTheSameFrame) {
  const WaitCase& c = GetParam();
  constexpr std::uint64_t kStart = 5;
  std::uint64_t resumedIn = 0;
  // The wait starts in the callbacks of frame 5, so 0.5 s must end in frame 5 + 30 = 35.
  scene.CreateObject("Host").AddComponent<OnFrameAt>(kStart, [&](OnFrameAt& self) {
    self.StartRoutine(WaitThenNote(runtime, c.Seconds, resumedIn));
  });
  Step(static_cast<int>(kStart + c.FramesLater) - 1);
  EXPECT_EQ(resumedIn, 0u) << "resumed too early";
  Step();
  EXPECT_EQ(resumedIn, kStart + c.FramesLater);
}

// Waits end on whole frames, rounded up: 0.51 s is 30.6 frames and so takes 31. Exact multiples
// must not slip by a frame through rounding, even over a long wait: 17 s is 17 * 60 = 1020 frames.
INSTANTIATE_TEST_SUITE_P(Waits, WaitSecondsTest,
                         ::testing::Values(WaitCase{"Zero", 0.0f, 1}, WaitCase{"OneFrame", kDt, 1},
                                           WaitCase{"HalfASecond", 0.5f, 30},
                                           WaitCase{"JustOverHalf", 0.51f, 31},
                                           WaitCase{"SeventeenSeconds", 17.0f, 1020}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Takes the label by value, because callers pass a literal. The temporary string made from it is
// gone by the time the routine resumes, so a reference would dangle.
Routine WaitForAndNote(RoutineHandle awaited, Journal& journal, std::string label, Runtime& rt) {
  co_await awaited;
  journal.push_back(std::to_string(rt.Time().Frame) + " " + label + " resumed");
}

// With 0 frames it never suspends and ends inside its first step.
Routine EndAfterFrames(int frames, Journal& journal, Runtime& rt) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  journal.push_back(std::to_string(rt.Time().Frame) + " inner ended");
}

TEST_F(RoutineTest, WaitersResumeAsSoonAsTheAwaitedRoutineEndsAlongAChain) {
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  RoutineHandle inner = host.StartRoutine(EndAfterFrames(3, journal, runtime));
  RoutineHandle middle = host.StartRoutine(WaitForAndNote(inner, journal, "middle", runtime));
  host.StartRoutine(WaitForAndNote(middle, journal, "outer", runtime));
  Step(3);
  // The whole chain unwinds within frame 3; a link does not cost a frame of its own.
  EXPECT_EQ(journal, (Journal{"3 inner ended", "3 middle resumed", "3 outer resumed"}));
}

TEST_F(RoutineTest, AWaitOnARoutineThatEndedInItsFirstStepDoesNotSuspend) {
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  RoutineHandle inner = host.StartRoutine(EndAfterFrames(0, journal, runtime));
  EXPECT_TRUE(inner.IsDone());
  host.StartRoutine(WaitForAndNote(inner, journal, "waiter", runtime));
  // Both lines carry frame 0 and nothing has been stepped, so the wait went straight through.
  EXPECT_EQ(journal, (Journal{"0 inner ended", "0 waiter resumed"}));
}

TEST_F(RoutineTest, AWaitStartedInTheFrameTheAwaitedRoutineEndsStillResumesThatFrame) {
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  RoutineHandle inner = host.StartRoutine(EndAfterFrames(2, journal, runtime));
  // Starts waiting in frame 2's callbacks; the inner routine ends later in frame 2.
  host.GetGameObject().AddComponent<OnFrameAt>(2, [&](OnFrameAt& self) {
    // The inner routine is still alive at this point, so the waiter really suspends and has to be
    // released in the same frame's routine phase.
    self.StartRoutine(WaitForAndNote(inner, journal, "waiter", runtime));
  });
  Step(2);
  EXPECT_EQ(journal, (Journal{"2 inner ended", "2 waiter resumed"}));
}

// The first count falls inside StartRoutine, so after n whole frames the counter stands at n + 1.
Routine CountForever(int& steps) {
  for (;;) {
    ++steps;
    co_await NextFrame{};
  }
}

struct CancelCase {
  const char* Name;
  bool AtEndOfFrame;
  // Frame 3 when the routine is cancelled in a callback, as that frame's routine phase is still to
  // come. Frame 4 when it is cancelled at the end of frame 3, after that phase has passed.
  std::uint64_t WaiterResumesIn;
};

class CancelTest : public RoutineTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, ARoutineEndsWithItsComponentAndItsWaiterStillResumes) {
  const CancelCase& c = GetParam();
  GameObject& doomed = scene.CreateObject("Doomed");
  Host& owner = doomed.AddComponent<Host>();
  int steps = 0;
  RoutineHandle counting = owner.StartRoutine(CountForever(steps));
  Host& waiterHost = scene.CreateObject("Waiter").AddComponent<Host>();
  waiterHost.StartRoutine(WaitForAndNote(counting, journal, "waiter", runtime));
  waiterHost.GetGameObject().AddComponent<OnFrameAt>(3, [&](OnFrameAt&) {
    if (c.AtEndOfFrame) {
      scene.DestroyAtEndOfFrame(doomed);
    } else {
      // Destroys only the component that owns the routine and leaves its object in place; the
      // other way takes the whole object.
      scene.DestroyNow(owner);
    }
  });
  Step(3);
  const int stepsAtDestruction = steps;
  Step(3);
  EXPECT_TRUE(counting.IsDone());
  EXPECT_EQ(steps, stepsAtDestruction) << "the routine ran after its component went";
  // One step at the start plus frames 1 and 2 makes 3. Cancelled at the end of frame 3, the
  // routine still gets that frame's phase, which makes 4.
  EXPECT_EQ(steps, c.AtEndOfFrame ? 4 : 3);
  EXPECT_EQ(journal, (Journal{std::to_string(c.WaiterResumesIn) + " waiter resumed"}));
}

INSTANTIATE_TEST_SUITE_P(Destructions, CancelTest,
                         ::testing::Values(CancelCase{"NowInACallback", false, 3},
                                           CancelCase{"AtTheEndOfTheFrame", true, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Counts before the wait and throws after it, so the exception comes in the routine phase of frame
// 1 and a count above 1 would mean the routine had been started over.
Routine ThrowAfterAFrame(int& steps) {
  ++steps;
  co_await NextFrame{};
  throw std::runtime_error("the oxygen valve jammed");
}

TEST_F(RoutineTest, AnExceptionEndsThatRoutineAloneWithOneLogLine) {
  GameObject& object = scene.CreateObject("Valve");
  Host& host = object.AddComponent<Host>();
  Host& other = scene.CreateObject("Other").AddComponent<Host>();
  int thrown = 0, sameHost = 0, otherHost = 0;
  RoutineHandle failing = host.StartRoutine(ThrowAfterAFrame(thrown));
  // Shares the host with the failing routine, to show that the exception ends neither the
  // component nor its other routines.
  host.StartRoutine(CountForever(sameHost));
  other.StartRoutine(CountForever(otherHost));
  host.StartRoutine(WaitForAndNote(failing, journal, "waiter", runtime));
  Step(3);
  EXPECT_TRUE(failing.IsDone());
  EXPECT_EQ(thrown, 1);
  // One step at the start and one in each of the three frames; the failure in frame 1 costs
  // neither counter a step.
  EXPECT_EQ(sameHost, 4);
  EXPECT_EQ(otherHost, 4);
  // The waiter carries on in the frame of the failure as after a normal end; the exception is not
  // passed to it.
  EXPECT_EQ(journal, (Journal{"1 waiter resumed"}));
  ASSERT_EQ(runtime.GetLog().Lines().size(), 1u);
  const std::string& line = runtime.GetLog().Lines()[0];
  EXPECT_NE(line.find("the oxygen valve jammed"), std::string::npos) << line;
  // The capital letter matters: the message has only a lower-case "valve", so this finds the
  // object's name.
  EXPECT_NE(line.find("Valve"), std::string::npos) << line;
}

// A member routine: it reads and writes its object after every wait.
class Pulse : public Component {
 public:
  explicit Pulse(int& beats) : _beats(beats) {}
  // Touches members after every wait, so the component has to stay in memory for as long as the
  // routine can still be resumed.
  Routine Beat() {
    for (;;) {
      co_await NextFrame{};
      _count += 1;
      _beats = _count;
    }
  }
  // Goes on writing to a member after destroying its own object, so the component's memory must
  // last until the step ends. The -1 appears only if the routine is wrongly resumed after its
  // wait.
  Routine DestroyOwnObjectThenCarryOn(int& after) {
    GetRuntime().GetScene().DestroyNow(GetGameObject());
    _count = 42;
    after = _count;
    co_await NextFrame{};
    after = -1;
  }

 private:
  int& _beats;
  int _count = 0;
};

TEST_F(RoutineTest, DestroyingTheObjectOfASuspendedMemberRoutineFreesItSafely) {
  int beats = 0;
  GameObject& object = scene.CreateObject("Heart");
  Pulse& pulse = object.AddComponent<Pulse>(beats);
  // Watches the component's memory without keeping it, so expiry shows that nothing else holds it
  // either.
  std::weak_ptr<Object> memory = pulse.weak_from_this();
  {
    // The handle lives only inside this block, so none is left when the memory is checked.
    RoutineHandle handle = pulse.StartRoutine(pulse.Beat());
    Step(2);
    scene.DestroyNow(object);
  }
  Step(3);
  // Beats came in frames 1 and 2; the three frames after the destruction add none.
  EXPECT_EQ(beats, 2);
  EXPECT_TRUE(memory.expired()) << "the routine still holds its ended component";
  EXPECT_EQ(runtime.GetScheduler().LiveCount(), 0u);
}

TEST_F(RoutineTest, AMemberRoutineThatDestroysItsObjectFinishesItsStepAndNoMore) {
  int beats = 0, after = 0;
  GameObject& object = scene.CreateObject("Heart");
  Pulse& pulse = object.AddComponent<Pulse>(beats);
  std::weak_ptr<Object> memory = pulse.weak_from_this();
  Step();
  pulse.StartRoutine(pulse.DestroyOwnObjectThenCarryOn(after));
  // The destruction happened in the middle of the first step, and the rest of that step still ran
  // before StartRoutine returned.
  EXPECT_EQ(after, 42);
  Step(3);
  // Still 42 and not -1: the part after the wait never ran.
  EXPECT_EQ(after, 42);
  EXPECT_TRUE(memory.expired());
}

TEST_F(RoutineTest, CallLaterRunsWhenDueAndNeverOnceItsComponentIsDestroyed) {
  Host& kept = scene.CreateObject("Kept").AddComponent<Host>();
  GameObject& doomedObject = scene.CreateObject("Doomed");
  Host& doomed = doomedObject.AddComponent<Host>();
  std::uint64_t keptRanIn = 0;
  bool doomedRan = false;
  // Asked for before any frame, so 0.5 s comes due in frame 30.
  kept.CallLater(0.5f, [&] { keptRanIn = Frame(); });
  doomed.CallLater(0.5f, [&] { doomedRan = true; });
  Step(10);
  // Frame 10 has just ended, so the doomed call still has 20 frames to go. The 40 steps that
  // follow reach frame 50, well past the time it would have run.
  scene.DestroyNow(doomedObject);
  Step(40);
  EXPECT_EQ(keptRanIn, 30u);
  EXPECT_FALSE(doomedRan);
}

TEST_F(RoutineTest, ADelayedCallThatThrowsIsLoggedAndTheFrameGoesOn) {
  Host& host = scene.CreateObject("Clock").AddComponent<Host>();
  bool laterRan = false;
  host.CallLater(0.0f, [] { throw std::runtime_error("the clock broke"); });
  // Due together with the call that throws, so it shows that one failure does not cost the other
  // call its turn.
  host.CallLater(0.0f, [&] { laterRan = true; });
  Step();
  EXPECT_TRUE(laterRan);
  ASSERT_EQ(runtime.GetLog().Lines().size(), 1u);
  EXPECT_NE(runtime.GetLog().Lines()[0].find("the clock broke"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
