/*
 * Drives the tween runner frame by frame with a plain body in place of a transform, checking
 * positions, rotations and completion callbacks at known times. A frame is BeginFrame followed by
 * Step, and a tween made after the boundary waits for the next frame. Start values, path lengths
 * and durations taken from a speed are measured when a tween starts, not when it is made, which
 * matters for delayed tweens. A tween leaves the runner when it completes, is killed or loses its
 * target, and only completion calls back.
 */
#include "engine/tween/TweenRunner.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Rotation.h"

namespace engine {
namespace {

// Meant for values that come out of interpolation. Many end values are compared with == instead,
// because a tween lands on its end value exactly.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// Stands in for a transform.
struct Body {
  glm::vec3 Position{0.f};
  glm::quat Rotation{1.f, 0.f, 0.f, 0.f};
  // Cleared by a test to play a destroyed target; the runner sees it only through the target's
  // first callback.
  bool Alive = true;

  // The callbacks capture this body's address, so it has to outlive its tweens and stay in place.
  // Assigning a fresh value to it is fine.
  TweenTarget Target() {
    return {[this] { return Alive; }, [this] { return Position; },
            [this](const glm::vec3& p) { Position = p; }, [this] { return Rotation; },
            [this](const glm::quat& q) { Rotation = q; }};
  }
};

class TweenRunnerTest : public ::testing::Test {
 protected:
  // Steps of a quarter second add up exactly, so completion falls on a known step.
  void Run(float seconds) {
    // Runs whole frames only, so a time that is not a multiple of 0.25 is rounded up: 0.3 would
    // run two frames.
    for (float t = 0.f; t < seconds; t += 0.25f) Frame(0.25f);
  }
  // One frame of the runtime's: the boundary, then the step.
  void Frame(float delta) {
    // Without the boundary a tween made since the last frame would not move in this step.
    runner.BeginFrame();
    runner.Step(delta);
  }
  // Every timing made here counts into the same completions member, so a test that replaces
  // OnComplete takes its tween out of the count.
  TweenTiming Timed(float duration, Ease ease = Ease::Linear) {
    TweenTiming timing;
    timing.Duration = duration;
    timing.Easing = ease;
    timing.OnComplete = [this] { ++completions; };
    return timing;
  }
  // The zero duration is only a filler: once a speed is set, the time is the size of the change
  // divided by it.
  TweenTiming AtSpeed(float speed, Ease ease = Ease::Linear) {
    TweenTiming timing = Timed(0.f, ease);
    timing.Speed = speed;
    return timing;
  }

  TweenRunner runner;
  Body body;
  int completions = 0;
};

TEST_F(TweenRunnerTest, MoveFollowsItsEaseAndEndsExactlyOnTheEndValue) {
  body.Position = {0, 0, 0};
  runner.Move(body.Target(), {{8, 0, 0}}, Timed(2.f, Ease::InQuad));
  Run(1.f);
  // Half the time under InQuad is 0.5^2 = 0.25 of the 8 units.
  ExpectNear(body.Position, {2, 0, 0});
  EXPECT_EQ(completions, 0);
  Run(1.f);
  EXPECT_EQ(body.Position, glm::vec3(8, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(runner.Count(), 0u);
  // Time past the end must not call back a second time.
  Run(1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, RelativeMoveEndsAtStartPlusOffset) {
  body.Position = {1, 2, 3};
  MoveSettings settings{{0, 0, 5}};
  settings.Relative = true;
  runner.Move(body.Target(), settings, Timed(1.f));
  Run(1.f);
  EXPECT_EQ(body.Position, glm::vec3(1, 2, 8));
}

TEST_F(TweenRunnerTest, SpeedGivesTheDurationFromTheSizeOfTheChange) {
  struct Case {
    const char* Name;
    float Seconds;
    // Starting is deferred to a function so that each case begins from the reset body, with the
    // tween made after the reset.
    std::function<TweenHandle()> Start;
  };
  const Case cases[] = {
      {"30 units at 10 per second", 3.f,
       [&] {
         return runner.Move(body.Target(), {{30, 0, 0}}, AtSpeed(10.f));
       }},
      {"90 degrees at 30 per second", 3.f,
       [&] {
         return runner.Rotate(body.Target(), {{0, 0, 90}}, AtSpeed(30.f));
       }},
      // The change of the Euler angles as a vector: |(30, 0, 40)| = 50, whereas the rotation
      // between the two orientations is only about 49 degrees.
      {"Euler change 50 at 10 per second", 5.f,
       [&] {
         return runner.Rotate(body.Target(), {{30, 0, 40}}, AtSpeed(10.f));
       }},
      // Each angle the short way: from z 170 to z -170 is 20 degrees, not 340.
      {"20 degrees the short way at 10 per second", 2.f,
       [&] {
         body.Rotation = EulerToQuat({0, 0, 170});
         return runner.Rotate(body.Target(), {{0, 0, -170}}, AtSpeed(10.f));
       }},
      {"path of length 30 at 10 per second", 3.f,
       [&] {
         return runner.FollowPath(body.Target(), {{{10, 0, 0}, {10, 20, 0}}, PathKind::Linear},
                                  AtSpeed(10.f));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Reset in place, which keeps the address that the target callbacks hold.
    body = Body{};
    completions = 0;
    const TweenHandle handle = c.Start();
    // Still running one frame before the expected end and finished one frame later, which pins the
    // duration to a single step.
    Run(c.Seconds - 0.25f);
    EXPECT_TRUE(runner.IsRunning(handle));
    Run(0.25f);
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenRunnerTest, StraightPathMovesAtConstantSpeed) {
  // The waypoints leave out the start: the path begins where the body is, at the origin, which
  // makes it 10 + 20 = 30 units, or 10 a second.
  runner.FollowPath(body.Target(), {{{10, 0, 0}, {10, 20, 0}}, PathKind::Linear}, Timed(3.f));
  const struct {
    float Until;
    glm::vec3 Position;
  } checkpoints[] = {{0.5f, {5, 0, 0}}, {1.f, {10, 0, 0}}, {2.f, {10, 10, 0}}, {3.f, {10, 20, 0}}};
  float now = 0.f;
  for (const auto& checkpoint : checkpoints) {
    SCOPED_TRACE(checkpoint.Until);
    // Only the time since the last checkpoint is run, as the tween keeps going between them.
    Run(checkpoint.Until - now);
    now = checkpoint.Until;
    ExpectNear(body.Position, checkpoint.Position);
  }
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, PathEasesOverItsWholeLength) {
  // The ease applies to distance over the whole path, not to each segment. Length 30 at speed 10
  // takes 3 seconds, and 0.9375 of it is 28.125 units: 10 along x and 18.125 up.
  runner.FollowPath(body.Target(), {{{10, 0, 0}, {10, 20, 0}}, PathKind::Linear},
                    AtSpeed(10.f, Ease::OutQuart));
  Run(1.5f);
  // Half the time, 0.9375 of the 30 units.
  ExpectNear(body.Position, {10, 18.125f, 0});
}

TEST_F(TweenRunnerTest, CatmullRomPathTweenPassesItsWaypointsAndFacesAlongIt) {
  body.Position = {0, 0, 0};
  PathSettings settings{{{5, 0, 0}, {10, 0, 0}}, PathKind::CatmullRom, 10};
  // Zero still turns the body, along the tangent; leaving the setting out is what keeps the
  // rotation untouched.
  settings.LookAhead = 0.f;
  runner.FollowPath(body.Target(), settings, Timed(2.f));
  Run(1.f);
  ExpectNear(body.Position, {5, 0, 0});
  ExpectNear(body.Rotation * glm::vec3(0, 0, 1), {1, 0, 0});
  Run(1.f);
  EXPECT_EQ(body.Position, glm::vec3(10, 0, 0));
  // At the end no path is left ahead, and the last direction holds.
  ExpectNear(body.Rotation * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST_F(TweenRunnerTest, LookAheadFacesThePointFurtherOn) {
  PathSettings settings{{{10, 0, 0}, {10, 10, 0}}, PathKind::Linear, 1};
  // A share of the path's length, not a distance: 0.25 of 20 units is 5.
  settings.LookAhead = 0.25f;
  runner.FollowPath(body.Target(), settings, Timed(4.f));
  // At 5 along x, the point 5 further on is the corner (10, 0): still facing +x.
  Run(1.f);
  ExpectNear(body.Rotation * glm::vec3(0, 0, 1), {1, 0, 0});
  // At the corner it already faces (10, 5), straight up.
  Run(1.f);
  ExpectNear(body.Rotation * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST_F(TweenRunnerTest, PathWithoutLookAheadLeavesRotationAlone) {
  body.Rotation = EulerToQuat({0, 0, 33});
  runner.FollowPath(body.Target(), {{{10, 0, 0}, {10, 5, 0}}, PathKind::CatmullRom}, Timed(1.f));
  Run(1.f);
  // Exact equality, since the rotation must not be written at all.
  EXPECT_EQ(body.Rotation, EulerToQuat({0, 0, 33}));
}

TEST_F(TweenRunnerTest, RotationTurnsTheShortWay) {
  body.Rotation = EulerToQuat({0, 0, 170});
  runner.Rotate(body.Target(), {{0, 0, -170}}, Timed(2.f));
  Run(1.f);
  // Halfway through the 20 degrees is 180, where +x points to -x; the long way would pass through
  // 0 instead.
  ExpectNear(body.Rotation * glm::vec3(1, 0, 0), {-1, 0, 0});
  Run(1.f);
  ExpectNear(body.Rotation * glm::vec3(1, 0, 0), EulerToQuat({0, 0, -170}) * glm::vec3(1, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, TargetThatDiesEndsTheTweenWithoutCallback) {
  runner.Move(body.Target(), {{10, 0, 0}}, Timed(1.f));
  Run(0.5f);
  body.Alive = false;
  const glm::vec3 before = body.Position;
  Run(1.f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(body.Position, before);
  // A tween whose target died is removed, not kept idle.
  EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenRunnerTest, TargetThatDiesDuringTheDelayNeverStarts) {
  TweenTiming timing = Timed(1.f);
  timing.Delay = 1.f;
  runner.Move(body.Target(), {{10, 0, 0}}, timing);
  Run(0.5f);
  body.Alive = false;
  // Long enough for the rest of the delay and the whole tween, so a missed liveness check would
  // show as movement or a callback.
  Run(2.f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(body.Position, glm::vec3(0, 0, 0));
}

TEST_F(TweenRunnerTest, KilledTweenStopsAndNeverCallsBack) {
  const TweenHandle handle = runner.Move(body.Target(), {{10, 0, 0}}, Timed(1.f));
  Run(0.5f);
  runner.Kill(handle);
  const glm::vec3 before = body.Position;
  Run(1.f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(body.Position, before);
  EXPECT_FALSE(runner.IsRunning(handle));
  // Killing a tween that is already gone, or a handle that never named one, does nothing.
  runner.Kill(handle);
  runner.Kill(TweenHandle{});
}

TEST_F(TweenRunnerTest, CallbackCanKillAnotherTweenOfTheSameStep) {
  Body other;
  TweenHandle victim;
  TweenTiming killer = Timed(0.25f);
  // Captured by reference because the victim's handle is assigned only after this tween has been
  // made.
  killer.OnComplete = [&] { runner.Kill(victim); };
  runner.Move(body.Target(), {{1, 0, 0}}, killer);
  victim = runner.Move(other.Target(), {{1, 0, 0}}, Timed(0.25f));
  Run(0.25f);
  EXPECT_EQ(completions, 0);
  // Both tweens were due to finish in this step. The killer was added first and its callback runs
  // before the victim is advanced, so the victim neither moves nor completes.
  EXPECT_EQ(other.Position, glm::vec3(0, 0, 0));
}

TEST_F(TweenRunnerTest, DelayedTweenStartsFromWhereTheTargetIsWhenItStarts) {
  TweenTiming timing = Timed(1.f);
  timing.Delay = 1.f;
  runner.Move(body.Target(), {{10, 0, 0}}, timing);
  Run(0.5f);
  EXPECT_EQ(body.Position, glm::vec3(0, 0, 0));
  // Moved during the delay. The next second is half delay and half tween, so the body ends halfway
  // from 4 to 10, at 7; a start taken when the tween was made would give 5.
  body.Position = {4, 0, 0};
  Run(1.f);
  ExpectNear(body.Position, {7, 0, 0});
}

TEST_F(TweenRunnerTest, DelayedPathAndSpeedAreMeasuredWhenTheTweenStarts) {
  TweenTiming timing = AtSpeed(10.f);
  timing.Delay = 1.f;
  runner.FollowPath(body.Target(), {{{0, 10, 0}}, PathKind::Linear}, timing);
  // Moved after the tween was made, which halves the path to 5 units and the time to half a
  // second. Measured at creation it would be 10 units and a full second.
  body.Position = {0, 5, 0};
  Run(1.f);
  // Half the way from (0, 5) to (0, 10) at 10 per second.
  Run(0.25f);
  ExpectNear(body.Position, {0, 7.5f, 0});
  Run(0.25f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, TimePastTheDelayCountsTowardTheTween) {
  TweenTiming timing = Timed(1.f);
  timing.Delay = 0.5f;
  runner.Move(body.Target(), {{4, 0, 0}}, timing);
  // The frame outlasts the delay by 0.25 seconds, which is a quarter of the tween and 1 of the 4
  // units.
  Frame(0.75f);
  ExpectNear(body.Position, {1, 0, 0});
}

TEST_F(TweenRunnerTest, TweenAddedByACallbackAdvancesFromTheNextStep) {
  Body follower;
  follower.Position = {0, 0, 0};
  TweenTiming first = Timed(0.25f);
  first.OnComplete = [&] {
    runner.Move(follower.Target(), {{4, 0, 0}}, Timed(1.f));
    // Set after the tween is made, yet it becomes the start, because the start is read when the
    // tween first advances. Half a second later that gives 2 + 0.5 * 2 = 3.
    follower.Position = {2, 0, 0};
  };
  runner.Move(body.Target(), {{1, 0, 0}}, first);
  Frame(0.25f);
  EXPECT_EQ(follower.Position, glm::vec3(2, 0, 0));
  // The finished tween is gone and the one its callback added is waiting.
  EXPECT_EQ(runner.Count(), 1u);
  Frame(0.5f);
  ExpectNear(follower.Position, {3, 0, 0});
}

TEST_F(TweenRunnerTest, TweenAddedDuringAFrameFirstMovesInTheNextFrame) {
  // The two halves of a frame are called apart here so that the tween can be made between them, as
  // game code running in a frame would do.
  runner.BeginFrame();
  runner.Move(body.Target(), {{4, 0, 0}}, Timed(1.f));
  runner.Step(0.25f);
  EXPECT_EQ(body.Position, glm::vec3(0, 0, 0));
  // The skipped step costs the tween nothing: it still needs its full second from here.
  Run(1.f);
  EXPECT_EQ(body.Position, glm::vec3(4, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, ZeroDurationCompletesOnTheFirstStep) {
  runner.Move(body.Target(), {{3, 0, 0}}, Timed(0.f));
  // Completion must not depend on time passing, so even an empty frame finishes the tween.
  Frame(0.f);
  EXPECT_EQ(body.Position, glm::vec3(3, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, RejectsBadSettingsWhenTheTweenIsMade) {
  TweenTiming badSpeed = Timed(1.f);
  // Refused although a valid duration is set as well.
  badSpeed.Speed = 0.f;
  EXPECT_THROW(runner.Move(body.Target(), {}, badSpeed), std::invalid_argument);
  TweenTiming badDelay = Timed(1.f);
  badDelay.Delay = -1.f;
  EXPECT_THROW(runner.Move(body.Target(), {}, badDelay), std::invalid_argument);

  TweenTarget positionOnly = body.Target();
  // Without a rotation setter a turn is refused outright, and so is a path, but only because it is
  // asked to face along its way.
  positionOnly.SetRotation = nullptr;
  EXPECT_THROW(runner.Rotate(positionOnly, {}, Timed(1.f)), std::invalid_argument);
  PathSettings facing{{{1, 0, 0}}, PathKind::Linear};
  facing.LookAhead = 0.f;
  EXPECT_THROW(runner.FollowPath(positionOnly, facing, Timed(1.f)), std::invalid_argument);
  EXPECT_THROW(runner.FollowPath(body.Target(), {{{1, 0, 0}}, PathKind::Linear, 0}, Timed(1.f)),
               std::invalid_argument);
  // A refused call leaves nothing behind in the runner.
  EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenRunnerTest, StepFromInsideAStepIsRefused) {
  TweenTiming timing = Timed(0.f);
  timing.OnComplete = [&] { runner.Step(0.1f); };
  runner.Move(body.Target(), {{1, 0, 0}}, timing);
  // The refusal is thrown inside the callback and passes through the outer step to its caller.
  EXPECT_THROW(Frame(0.1f), std::logic_error);
  // The runner has to work again after that exception; if it still counted itself as stepping, the
  // next frame would throw too.
  runner.Move(body.Target(), {{2, 0, 0}}, Timed(0.f));
  Frame(0.1f);
  EXPECT_EQ(body.Position, glm::vec3(2, 0, 0));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Frame times of 1/60 s do not add up exactly in floating point; a tween still ends in the frame
// its duration names, like a routine's wait does.
TEST_F(TweenRunnerTest, EndsInTheFrameItsDurationNamesAtSixtyFramesASecond) {
  runner.Move(body.Target(), {{30, 0, 0}}, Timed(3.f));
  int frames = 0;
  // The cap ends the loop if the tween never completes, and the frame count then fails the check.
  while (completions == 0 && frames < 400) {
    Frame(1.0f / 60.0f);
    ++frames;
  }
  // 3 seconds at 60 frames a second; rounding in the summed time must not push the end to frame
  // 181.
  EXPECT_EQ(frames, 180);
}

}  // namespace
}  // namespace engine
