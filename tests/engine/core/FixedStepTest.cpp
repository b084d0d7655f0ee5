// The game plays in fixed steps whatever the frame time: a long frame plays several steps, drawn
// once; its input is seen by each step, an edge by the first alone; everything that waits in
// seconds or frames waits as long at any frame rate.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Counts what each step of play sees of the input.
class InputWatcher : public Component {
 public:
  // Runs once for each step of play, so the counters tell how many steps saw an input, not how
  // many frames did.
  void OnFrame(float delta) override {
    const Input& input = GetRuntime().GetInput();
    ++Steps;
    Seconds += delta;
    if (input.KeyWentDown("space")) ++SpaceWentDown;
    if (input.KeyHeld("space")) ++SpaceHeld;
    for (const Touch& touch : input.Touches()) {
      ++TouchSteps;
      if (touch.Began) ++TouchBegan;
    }
    TapEvents += static_cast<int>(input.PointerEvents().size());
  }
  int Steps = 0;
  float Seconds = 0.0f;
  int SpaceWentDown = 0, SpaceHeld = 0;
  int TouchSteps = 0, TouchBegan = 0, TapEvents = 0;
};

class DrawCounter : public Subsystem {
 public:
  void RunPhase(FramePhase, Runtime&) override { ++Draws; }
  int Draws = 0;
};

// The runtime comes first because the members after it are initialized from it and refer to
// objects it holds. The draw counter is registered for the Render phase alone, so it counts drawn
// frames.
struct Rig {
  Runtime Rt{VOIDRIFT_TEST_DIR};
  InputPump& Pump = Rt.AddSubsystem<InputPump>({FramePhase::Input});
  DrawCounter& Drawn = Rt.AddSubsystem<DrawCounter>({FramePhase::Render});
  InputWatcher& Watcher = Rt.GetScene().CreateObject("Watcher").AddComponent<InputWatcher>();
};

TEST(FixedStep, ALongFramePlaysItsStepsAndIsDrawnOnce) {
  Rig rig;
  rig.Rt.RunFrame(0.1f);
  EXPECT_EQ(rig.Rt.Time().Frame, 1u);
  EXPECT_EQ(rig.Rt.Time().Step, 6u);
  EXPECT_EQ(rig.Rt.Time().StepsThisFrame, 6);
  EXPECT_EQ(rig.Watcher.Steps, 6);
  EXPECT_FLOAT_EQ(rig.Watcher.Seconds, 6 * FrameTime::kStep);
  EXPECT_EQ(rig.Drawn.Draws, 1);
}

TEST(FixedStep, AFrameShorterThanAStepIsOnlyDrawnAndItsInputWaits) {
  Rig rig;
  rig.Pump.Queue({InputEvent::Kind::KeyDown, 0, {}, MouseButton::Left, "space"});
  rig.Rt.RunFrame(0.005f);
  EXPECT_EQ(rig.Watcher.Steps, 0);
  EXPECT_EQ(rig.Drawn.Draws, 1);
  // The pump has had its Input phase, yet the key is not down: the event is held back until a step
  // can see it.
  EXPECT_FALSE(rig.Rt.GetInput().KeyHeld("space"));
  // 0.005 + 0.012 = 0.017 s, just past one step of 1/60 s, which neither frame reaches alone.
  rig.Rt.RunFrame(0.012f);
  EXPECT_EQ(rig.Watcher.Steps, 1);
  EXPECT_EQ(rig.Watcher.SpaceWentDown, 1);
}

TEST(FixedStep, HeldInputIsSeenByEveryStepAndAnEdgeByTheFirstAlone) {
  Rig rig;
  rig.Pump.Queue({InputEvent::Kind::KeyDown, 0, {}, MouseButton::Left, "space"});
  rig.Pump.Queue({InputEvent::Kind::TouchDown, 5, {10.0f, 20.0f}, MouseButton::Left, {}});
  rig.Rt.RunFrame(0.1f);
  EXPECT_EQ(rig.Watcher.SpaceWentDown, 1);
  EXPECT_EQ(rig.Watcher.SpaceHeld, 6);
  EXPECT_EQ(rig.Watcher.TouchSteps, 6);
  EXPECT_EQ(rig.Watcher.TouchBegan, 1);
  EXPECT_EQ(rig.Watcher.TapEvents, 1);
  // With no new events the key stays held for six more steps, while the edges keep their counts
  // from the first frame.
  rig.Rt.RunFrame(0.1f);
  EXPECT_EQ(rig.Watcher.SpaceWentDown, 1);
  EXPECT_EQ(rig.Watcher.SpaceHeld, 12);
  EXPECT_EQ(rig.Watcher.TouchBegan, 1);
}

TEST(FixedStep, TheBackgroundPlaysNothingAndOwesNothing) {
  Rig rig;
  rig.Pump.Queue({InputEvent::Kind::FocusLost, 0, {}, MouseButton::Left, {}});
  rig.Rt.RunFrame(0.1f);
  EXPECT_EQ(rig.Watcher.Steps, 0);
  EXPECT_EQ(rig.Drawn.Draws, 0);
  rig.Pump.Queue({InputEvent::Kind::FocusGained, 0, {}, MouseButton::Left, {}});
  // Were the 0.1 s spent in the background still owed, this frame would play seven steps instead
  // of one.
  rig.Rt.RunFrame(1 / 60.f);
  EXPECT_EQ(rig.Watcher.Steps, 1);
}

// Starts a wait of each kind at once and writes the step each one ends in.
class Waits : public Component {
 public:
  explicit Waits(std::map<std::string, std::uint64_t>& ends) : _ends(ends) {}
  void OnFirstRun() override {
    StartRoutine(Seconds());
    StartRoutine(Frames());
    CallLater(0.5f, [this] { Mark("delayed call"); });
    TweenTiming timing;
    timing.Duration = 0.5f;
    timing.OnComplete = [this] { Mark("tween"); };
    // The tween, like the delayed call and the doomed object, lasts 0.5 s, so the waits measured
    // in seconds cover separate mechanisms with one duration.
    InstallTweens(GetRuntime()).MoveLocal(GetGameObject().GetTransform(), {1, 0, 0}, timing, this);
    Scene& scene = GetRuntime().GetScene();
    scene.DestroyAfter(scene.CreateObject("Doomed"), 0.5f);
  }
  void OnFrame(float) override {
    // The object's removal has no callback here, so each step looks for it by name; the flag keeps
    // later steps from overwriting the first one without it.
    if (!_doomedGone && !GetRuntime().GetScene().Find("Doomed")) {
      _doomedGone = true;
      Mark("destroyed after");
    }
  }

 private:
  Routine Seconds() {
    co_await WaitSeconds{0.5f};
    Mark("routine seconds");
  }
  Routine Frames() {
    for (int i = 0; i < 20; ++i) co_await NextFrame{};
    Mark("routine frames");
  }
  // Records the step rather than the frame, since the number of frames depends on the frame rate
  // under test.
  void Mark(const std::string& what) { _ends[what] = GetRuntime().Time().Step; }

  std::map<std::string, std::uint64_t>& _ends;
  bool _doomedGone = false;
};

std::map<std::string, std::uint64_t> EndsAt(float frameSeconds) {
  // Declared before the runtime so that it outlives the component that holds a reference to it.
  std::map<std::string, std::uint64_t> ends;
  Runtime rt(VOIDRIFT_TEST_DIR);
  rt.GetScene().CreateObject("Waiting").AddComponent<Waits>(ends);
  // 120 frames make 2 s at the shortest frame time used, well past the waits of 0.5 s and 20
  // frames.
  for (int frame = 0; frame < 120; ++frame) rt.RunFrame(frameSeconds);
  return ends;
}

TEST(FixedStep, WaitsInSecondsAndFramesEndInTheSameStepAtAnyFrameRate) {
  const std::map<std::string, std::uint64_t> atSixty = EndsAt(1 / 60.f);
  // All five waits must have ended; otherwise two maps lacking the same entry would still compare
  // equal.
  ASSERT_EQ(atSixty.size(), 5u);
  // The routine starts in step 1 and each of its 20 waits takes one step: 1 + 20 = 21.
  EXPECT_EQ(atSixty.at("routine frames"), 21u);
  // 1/30, 1/15 and 0.1 s are 2, 4 and 6 steps, but 1/7 s is about 8.57, so there the frames do not
  // end on step boundaries.
  for (float frameSeconds : {1 / 30.f, 1 / 15.f, 0.1f, 1 / 7.f})
    EXPECT_EQ(EndsAt(frameSeconds), atSixty) << "frames of " << frameSeconds << " s";
}

}  // namespace
}  // namespace engine::test
