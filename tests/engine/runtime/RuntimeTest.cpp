/*
 * Builds complete runtimes, loads them with objects, routines and delayed calls, and destroys them
 * while that work is still pending. Runtime::Active() is checked around construction and
 * destruction, because it is process-wide state that outlives any single runtime. The last test
 * covers the frame clock that Step advances.
 */
#include "engine/runtime/Runtime.h"

#include <memory>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

class Busy : public Component {
 public:
  void OnFirstRun() override {
    // The handle is stored before WaitForChild starts, because that routine awaits _child.
    _child = StartRoutine(Child());
    StartRoutine(WaitForChild());
    CallLater(5.0f, [this] { ++Calls; });
  }
  Routine Child() {
    // Never finishes, so WaitForChild stays suspended and teardown meets waiting routines.
    for (;;) co_await WaitSeconds{0.1f};
  }
  Routine WaitForChild() { co_await _child; }
  int Calls = 0;

 private:
  RoutineHandle _child;
};

TEST(RuntimeTest, BuildsRunsAndTearsDownManyTimesInOneProcess) {
  for (int run = 0; run < 50; ++run) {
    Runtime runtime(VOIDRIFT_TEST_DIR, static_cast<std::uint64_t>(run));
    Scene& scene = runtime.GetScene();
    for (int i = 0; i < 20; ++i) {
      GameObject& object = scene.CreateObject("Ship" + std::to_string(i));
      object.AddComponent<Busy>();
      scene.CreateObject("Part", &object).AddComponent<Busy>();
      // Of the 20 ships, 7 get a timed destroy (0, 3, ... 18), 7 go at the end of the frame (1, 4,
      // ... 19) and 6 are left to the teardown.
      if (i % 3 == 0) scene.DestroyAfter(object, 10.0f);
      if (i % 3 == 1) scene.DestroyAtEndOfFrame(object);
    }
    runtime.Step(kDt);
    runtime.Step(kDt);
    EXPECT_GT(runtime.GetScheduler().WaitingCount(), 0u);
    EXPECT_EQ(Runtime::Active(), &runtime);
  }
  EXPECT_EQ(Runtime::Active(), nullptr);
}

// `runtime = std::make_unique<Runtime>(...)` makes the new one before the old one goes.
TEST(RuntimeTest, ARuntimeTornDownOutOfTurnLeavesTheActiveOneRight) {
  auto first = std::make_unique<Runtime>(VOIDRIFT_TEST_DIR);
  auto second = std::make_unique<Runtime>(VOIDRIFT_TEST_DIR);
  // Destroying the older runtime must not clear the pointer that now belongs to the second.
  first.reset();
  EXPECT_EQ(Runtime::Active(), second.get());
  second.reset();
  EXPECT_EQ(Runtime::Active(), nullptr);
}

TEST(RuntimeTest, TheFrameDeltaIsClampedAndGameTimeSumsIt) {
  Runtime runtime(VOIDRIFT_TEST_DIR);
  runtime.Step(5.0f);
  EXPECT_FLOAT_EQ(runtime.Time().Delta, FrameTime::kMaxDelta);
  runtime.Step(0.25f);
  EXPECT_EQ(runtime.Time().Frame, 2u);
  // Game time adds the clamped delta of the first step, not the 5 seconds passed in.
  EXPECT_NEAR(runtime.Time().Time, FrameTime::kMaxDelta + 0.25, 1e-6);
}

}  // namespace
}  // namespace engine::test
