/*
 * Checks tweens that move, turn or lead a Transform along a path as the runtime steps. Each test
 * starts tweens through the installed Tweens subsystem, advances the frame clock and then compares
 * positions, the number of live tweens and the completion count. Timed supplies a timing whose
 * callback raises that shared count, so a tween that ends early, by losing its object or its
 * owner, shows up as a missing completion. The last test compares the tween clock with the routine
 * clock.
 */
#include "engine/tween/Tweens.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/runtime/Runtime.h"
#include "engine/tween/Rotation.h"

namespace engine {
namespace {

// Compares by distance, so the tolerance bounds the whole vector and not each axis. A failure
// prints both vectors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// Stands in for a cutscene controller that owns tweens of other objects.
class Director : public Component {};

class TweensTest : public ::testing::Test {
 protected:
  // Quarter-second frames add up exactly, so a tween ends on a known frame.
  void Run(float seconds) {
    // Run(1) makes 4 steps. This relies on 0.25 not being above FrameTime::kMaxDelta; a clamped
    // step would leave the tweens behind the time the tests count on.
    for (float t = 0.f; t < seconds; t += 0.25f) runtime.Step(0.25f);
  }
  TweenTiming Timed(float duration) {
    TweenTiming timing;
    timing.Duration = duration;
    // The callback holds this fixture and adds to one counter for all tweens, so tests that loop
    // over cases set it back to 0.
    timing.OnComplete = [this] { ++completions; };
    return timing;
  }

  Runtime runtime{VOIDRIFT_TEST_DIR};
  // A reference to the subsystem inside the runtime, so it must be declared after the runtime.
  Tweens& tweens = InstallTweens(runtime);
  Scene& scene = runtime.GetScene();
  int completions = 0;
};

TEST_F(TweensTest, InstallingTwiceKeepsOneSubsystem) {
  EXPECT_EQ(&InstallTweens(runtime), &tweens);
  EXPECT_EQ(runtime.Find<Tweens>(), &tweens);
}

TEST_F(TweensTest, MovesFollowTheFrameClockInLocalOrWorldSpace) {
  // Under a parent at x 100 scaled by 2, local and world positions differ.
  GameObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({100, 0, 0});
  parent.GetTransform().SetLocalScale(glm::vec3(2));
  struct Case {
    const char* Name;
    bool World;
    glm::vec3 HalfwayLocal;
    glm::vec3 EndLocal;
  };
  const Case cases[] = {
      {"local", false, {4, 0, 0}, {8, 0, 0}},
      // World (108, 0, 0) is local (4, 0, 0) under the scaled parent.
      {"world", true, {2, 0, 0}, {4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    completions = 0;
    Transform& t = scene.CreateObject(c.Name, &parent).GetTransform();
    if (c.World) {
      tweens.Move(t, {108, 0, 0}, Timed(2.f));
    } else {
      tweens.MoveLocal(t, {8, 0, 0}, Timed(2.f));
    }
    Run(1.f);
    ExpectNear(t.LocalPosition(), c.HalfwayLocal);
    EXPECT_EQ(completions, 0);
    Run(1.f);
    ExpectNear(t.LocalPosition(), c.EndLocal);
    EXPECT_EQ(completions, 1);
    // A finished tween is removed by the time its last step returns.
    EXPECT_EQ(tweens.Count(), 0u);
  }
}

TEST_F(TweensTest, RotateLocalEndsOnTheEulerAnglesTheTransformReports) {
  Transform& t = scene.CreateObject("Spinner").GetTransform();
  tweens.RotateLocal(t, {30, 40, 50}, Timed(1.f));
  Run(1.f);
  // The tolerance is in degrees here and wider than the one for positions.
  ExpectNear(t.LocalEulerAngles(), {30, 40, 50}, 1e-2f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, DestroyedObjectEndsItsTweenWithoutTheCallback) {
  struct Case {
    const char* Name;
    bool AtEndOfFrame;
  };
  for (const Case c : {Case{"at once", false}, Case{"at the end of the frame", true}}) {
    SCOPED_TRACE(c.Name);
    completions = 0;
    GameObject& object = scene.CreateObject("Member");
    tweens.MoveLocal(object.GetTransform(), {10, 0, 0}, Timed(1.f));
    Run(0.5f);
    if (c.AtEndOfFrame) {
      scene.DestroyAtEndOfFrame(object);
    } else {
      scene.DestroyNow(object);
    }
    // Half of the 1 s tween is already done, so another full second would bring the callback if
    // the tween had survived its object.
    Run(1.f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.Count(), 0u);
  }
}

TEST_F(TweensTest, OwnedTweenStopsWhenItsOwnerIsDestroyed) {
  GameObject& cutscene = scene.CreateObject("Cutscene");
  Director& director = cutscene.AddComponent<Director>();
  Transform& figure = scene.CreateObject("Figure").GetTransform();
  Transform& bystander = scene.CreateObject("Bystander").GetTransform();
  // The last argument names the director as owner. It sits on another object than the figure, so
  // only the ownership can stop this tween.
  tweens.MoveLocal(figure, {10, 0, 0}, Timed(2.f), &director);
  tweens.MoveLocal(bystander, {10, 0, 0}, Timed(2.f));
  Run(1.f);
  // Destroys the component alone; the cutscene object and the figure live on.
  scene.DestroyNow(director);
  Run(1.f);
  // The figure stays where the cut left it; the tween nobody owns runs to its end.
  ExpectNear(figure.LocalPosition(), {5, 0, 0});
  ExpectNear(bystander.LocalPosition(), {10, 0, 0});
  // The one completion is the bystander's. The figure was stopped after 1 of 2 seconds, at 5 of 10
  // units.
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, LookAheadPathTurnsTheObjectAlongThePathInItsParentsSpace) {
  // A parent turned 90 degrees about y: local +x is world -z.
  GameObject& parent = scene.CreateObject("Group");
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  Transform& figure = scene.CreateObject("Figure", &parent).GetTransform();
  tweens.LocalPath(figure, {{5, 0, 0}, {10, 0, 0}}, PathKind::CatmullRom, 10, 0.f, Timed(2.f));
  Run(1.f);
  ExpectNear(figure.LocalPosition(), {5, 0, 0});
  // The figure's own +z axis now points along the path, local +x. Seen from the world, the
  // parent's turn makes that -z, which the next check confirms.
  ExpectNear(figure.LocalRotation() * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(figure.Forward(), {0, 0, -1});
  Run(1.f);
  ExpectNear(figure.LocalPosition(), {10, 0, 0});
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, PathWithoutLookAheadKeepsTheOrientation) {
  Transform& ship = scene.CreateObject("Ship").GetTransform();
  ship.SetLocalEulerAngles({0, 0, 33});
  const glm::quat before = ship.LocalRotation();
  // The empty optional switches the look-ahead off, where the test above passes 0. The two differ:
  // 0 still turns the object.
  tweens.LocalPath(ship, {{0, 10, 0}, {10, 10, 0}}, PathKind::Linear, 10, std::nullopt, Timed(1.f));
  Run(1.f);
  ExpectNear(ship.LocalPosition(), {10, 10, 0});
  EXPECT_LT(AngleBetween(ship.LocalRotation(), before), 1e-3f);
}

TEST_F(TweensTest, ThrowingCallbackIsLoggedAndTheOtherTweensCarryOn) {
  Transform& first = scene.CreateObject("First").GetTransform();
  Transform& second = scene.CreateObject("Second").GetTransform();
  // A copy of the timing with its callback replaced, so the failing tween never adds to the count.
  TweenTiming failing = Timed(0.5f);
  failing.OnComplete = [] { throw std::runtime_error("no such member"); };
  tweens.MoveLocal(first, {1, 0, 0}, failing);
  tweens.MoveLocal(second, {1, 0, 0}, Timed(0.5f));
  EXPECT_NO_THROW(Run(0.5f));
  EXPECT_TRUE(runtime.GetLog().Contains("tween callback failed: no such member"));
  // Both tweens end in the same step, and the one that throws was started first. The second must
  // still complete and reach its end.
  EXPECT_EQ(completions, 1);
  ExpectNear(second.LocalPosition(), {1, 0, 0});
}

TEST_F(TweensTest, HeldTweensStandStillAndGoOnFromWhereTheyStopped) {
  GameObject& object = scene.CreateObject("Moved");
  tweens.MoveLocal(object.GetTransform(), {8, 0, 0}, Timed(2.0f));
  Run(1.0f);
  ExpectNear(object.GetTransform().LocalPosition(), {4, 0, 0});
  tweens.SetHeld(true);
  // Far longer than the one second the tween has left, so it would finish here if held time
  // counted.
  Run(5.0f);
  ExpectNear(object.GetTransform().LocalPosition(), {4, 0, 0});
  EXPECT_EQ(completions, 0);
  tweens.SetHeld(false);
  // Resumes at 1 s of 2: half a second more gives 1.5 / 2 of 8 units, which is 6. The rest
  // completes it.
  Run(0.5f);
  ExpectNear(object.GetTransform().LocalPosition(), {6, 0, 0});
  Run(0.5f);
  EXPECT_EQ(completions, 1);
}

// Started in the same frame, in a per-frame callback, a 3 s tween and a 3 s routine wait end in
// the same frame at 60 frames a second: 180 frames later. The tween has not moved in the frame
// it was started in.
TEST_F(TweensTest, ATweenEndsInTheFrameARoutineWaitOfTheSameLengthResumes) {
  struct Starter : Component {
    std::uint64_t startIn = 0, startedIn = 0, tweenEndedIn = 0, waitEndedIn = 0;
    float xAfterStart = -1.f;
    void OnFrame(float) override {
      const std::uint64_t frame = GetRuntime().Time().Frame;
      // Frames are numbered from 1, so the default startIn of 0 starts nothing. Any other value
      // starts the pair once.
      if (frame != startIn) return;
      startedIn = frame;
      TweenTiming timing;
      timing.Duration = 3.f;
      timing.OnComplete = [this] { tweenEndedIn = GetRuntime().Time().Frame; };
      // Tween and routine are started in the same callback, so both clocks begin in the same
      // frame.
      GetRuntime().Find<Tweens>()->MoveLocal(GetTransform(), {30, 0, 0}, timing);
      StartRoutine(Wait());
    }
    Routine Wait() {
      co_await WaitSeconds{3.f};
      waitEndedIn = GetRuntime().Time().Frame;
    }
  };
  Starter& starter = scene.CreateObject("Starter").AddComponent<Starter>();
  starter.startIn = 3;
  // Frame 3 is the last one run here and the one that starts the tween, so the position must still
  // be untouched.
  for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
  EXPECT_EQ(starter.GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
  // Runs frames 4 to 203; both ends are due in frame 183, so there is room for a late one to be
  // recorded.
  for (int i = 0; i < 200; ++i) runtime.Step(1.f / 60.f);
  EXPECT_EQ(starter.waitEndedIn, starter.startedIn + 180);
  EXPECT_EQ(starter.tweenEndedIn, starter.waitEndedIn);
}

}  // namespace
}  // namespace engine
