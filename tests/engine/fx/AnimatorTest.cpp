/*
 * Plays clips on objects instantiated from the test data and checks the poses and clip states they
 * lead to. Fire only marks a trigger as pending; the next runtime step takes it up and starts the
 * clip, and later steps move the animated transforms. The tests therefore fire, step once to
 * start, and then run for a known time before they compare. The last test covers clip data that
 * has to be refused while loading.
 */
#include "engine/fx/Animator.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/fx/Effects.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// Lets the fixture install the effects before the first Instantiate although both happen in a
// member initializer.
GameObject& InstantiateWithEffects(Runtime& runtime, const std::string& path) {
  InstallEffects(runtime);
  return runtime.Instantiate(path);
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Quarter-second frames add up exactly, so clips reach their keys on known frames.
  void Run(float seconds) {
    // Run(0.5f) makes two steps and Run(1.25f) five; a time between quarters is rounded up to a
    // whole step.
    for (float t = 0.f; t < seconds; t += 0.25f) runtime.Step(0.25f);
  }

  // Members are initialized in the order they are declared: the figure needs the runtime, and the
  // animator and arm need the figure.
  Runtime runtime{VOIDRIFT_TEST_DIR "/fx/data"};
  GameObject& figure = InstantiateWithEffects(runtime, "Figure");
  Animator& animator = *figure.GetComponent<Animator>();
  Transform& arm = figure.Find("Arm")->GetTransform();
};

TEST_F(AnimatorTest, TriggerStartsItsClipInTheNextFrameAsChangesFromTheRestPose) {
  animator.Fire("Warning");
  EXPECT_TRUE(animator.IsPending("Warning"));
  EXPECT_EQ(animator.CurrentClip(), "");
  runtime.Step(0.25f);
  EXPECT_FALSE(animator.IsPending("Warning"));
  EXPECT_EQ(animator.CurrentClip(), "Warning");
  // The frame that starts the clip shows its time 0, so the arm is still at its rest position (1,
  // 0, 0). Half a second later the change is (0, 1, 0), and at the end (0, 2, 0), each added to
  // the rest position.
  ExpectNear(arm.LocalPosition(), {1, 0, 0});
  Run(0.5f);
  ExpectNear(arm.LocalPosition(), {1, 1, 0});
  Run(1.f);
  // Not looping: it holds its last key.
  ExpectNear(arm.LocalPosition(), {1, 2, 0});
  EXPECT_FALSE(animator.IsClipPlaying());
}

TEST_F(AnimatorTest, ResetBeforeTheNextFrameCancelsTheTrigger) {
  animator.Fire("Warning");
  animator.Reset("Warning");
  Run(1.f);
  EXPECT_EQ(animator.CurrentClip(), "");
  ExpectNear(arm.LocalPosition(), {1, 0, 0});
}

TEST_F(AnimatorTest, LoopingClipStartsOverWhileAnotherHoldsItsEnd) {
  struct Case {
    const char* Trigger;
    glm::vec3 RightAfterOneAndAQuarterSeconds;
  };
  // A full turn about z in one second: a quarter turn past the end takes +x to +y.
  const Case cases[] = {{"GravityZero", {0, 1, 0}}, {"Tumble", {1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Trigger);
    // Both cases share one figure, so the turn left by the first is undone before the second
    // starts.
    figure.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    animator.Fire(c.Trigger);
    runtime.Step(0.25f);
    Run(1.25f);
    ExpectNear(figure.GetTransform().Right(), c.RightAfterOneAndAQuarterSeconds);
  }
}

TEST_F(AnimatorTest, HalfwayThroughAFullTurnFacesTheOtherWay) {
  animator.Fire("Tumble");
  runtime.Step(0.25f);
  Run(0.5f);
  // A full turn ends in the orientation it began with, so blending only the two end orientations
  // would show no motion. Facing -x halfway proves that the angle itself runs from 0 to 360.
  ExpectNear(figure.GetTransform().Right(), {-1, 0, 0});
}

TEST_F(AnimatorTest, NewClipPutsWhatTheOldOneMovedBackToRest) {
  animator.Fire("Warning");
  runtime.Step(0.25f);
  Run(0.5f);
  animator.Fire("GravityZero");
  runtime.Step(0.25f);
  // The trigger and the clip it starts have different names here. The clip before it had moved the
  // arm to (1, 1, 0), which must be undone.
  EXPECT_EQ(animator.CurrentClip(), "Spin");
  ExpectNear(arm.LocalPosition(), {1, 0, 0});
}

TEST_F(AnimatorTest, DefaultClipPlaysFromTheFirstFrameAndMissingTargetsAreLogged) {
  GameObject& idle = runtime.Instantiate("Idle");
  // The complaint is logged while the object is instantiated, before any clip plays.
  EXPECT_TRUE(runtime.GetLog().Contains(
      "Animator on \"Idle\": clip \"Wave\" names \"Hand\", which is not below it"));
  Animator& idleAnimator = *idle.GetComponent<Animator>();
  runtime.Step(0.25f);
  Run(0.5f);
  EXPECT_EQ(idleAnimator.CurrentClip(), "Breathe");
  ExpectNear(idle.GetTransform().LocalScale(), {2, 1, 1});
  idleAnimator.Fire("Wave");
  // A clip whose target is missing can still be fired; it must run without throwing.
  EXPECT_NO_THROW(Run(0.5f));
}

TEST_F(AnimatorTest, BadClipDataNamesTheFileAndThePlace) {
  struct Case {
    const char* Path;
    const char* Complaint;
  };
  const Case cases[] = {
      {"KeysOutOfOrder", "key 1 is earlier than key 0"},
      {"UnknownKeyField", "unknown key field \"colour\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    try {
      runtime.Instantiate(c.Path);
      // Reached only if loading did not throw, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(std::string(c.Path) + ".json"), std::string::npos) << message;
      EXPECT_NE(message.find("/components/0/clips"), std::string::npos) << message;
      EXPECT_NE(message.find(c.Complaint), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace engine
