#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "cutscenes/BadEndingController.h"
#include "cutscenes/EndingFade.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Path.h"
#include "engine/ui/Image.h"
#include "framework/PrefabPath.h"
#include "tests/cutscenes/EndingSetup.h"

namespace EndingTest {
namespace {

constexpr int kFramesPerSecond = 64;
// Tween time counts the frame a tween starts in, so 2 s of stillness and 3 s of drift run out
// in the 320th frame counting the ending's first.
constexpr std::uint64_t kDriftEndFrame = 5 * kFramesPerSecond;

// The shipped bad ending, instantiated while the title runs, with the filter hidden as play
// leaves it. Its controller first runs in the next frame.
struct BadScene {
  BadScene() : Root(rt.Rt.Instantiate(GameClient::PrefabPath::SCENE_DENIALRESULT)) {
    Rig().Reset();
    Ending = Root.GetComponent<BadEndingController>();
    Astronaut = Ending->player.Get();
    StartPosition = Astronaut->LocalPosition();
    StartRotation = Astronaut->LocalRotation();
    FirstFrame = rt.FrameNumber() + 1;
  }
  // Steps until `offset` frames after the ending's first one.
  void StepTo(std::uint64_t offset) {
    while (rt.FrameNumber() < FirstFrame + offset) rt.Frame();
  }
  engine::GameObject& Filter() { return *Rig().Filter; }
  glm::vec4 FilterColor() { return Filter().GetComponent<engine::Image>()->Color; }

  TestRuntime rt{EndingSetup()};
  engine::GameObject& Root;
  BadEndingController* Ending = nullptr;
  engine::Transform* Astronaut = nullptr;
  glm::vec3 StartPosition{0.0f};
  glm::quat StartRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint64_t FirstFrame = 0;
};

TEST(BadEnding, HoldsStillForTwoSecondsThenDriftsAndTurns) {
  BadScene scene;
  for (std::uint64_t offset = 0; offset <= 2 * kFramesPerSecond; ++offset) {
    scene.StepTo(offset);
    ASSERT_EQ(scene.Astronaut->LocalPosition(), scene.StartPosition) << "frame " << offset;
    ASSERT_EQ(scene.Astronaut->LocalRotation(), scene.StartRotation) << "frame " << offset;
  }
  scene.StepTo(2 * kFramesPerSecond + 1);
  EXPECT_NE(scene.Astronaut->LocalPosition(), scene.StartPosition);
  EXPECT_NE(scene.Astronaut->LocalRotation(), scene.StartRotation);
}

TEST(BadEnding, DriftsAlongTheSplineThroughItsWaypointsEasingInQuadratically) {
  BadScene scene;
  std::vector<glm::vec3> points{scene.StartPosition};
  for (const auto& child : scene.Ending->pathGroup->Children())
    points.push_back(child->GetTransform().LocalPosition());
  const engine::Path path(points, engine::PathKind::CatmullRom,
                          BadEndingController::PATH_RESOLUTION);
  struct Moment {
    float DriftSeconds;
  };
  for (const Moment moment : {Moment{0.75f}, Moment{1.5f}, Moment{2.25f}}) {
    SCOPED_TRACE(moment.DriftSeconds);
    // The drift's clock reads offset / 64 - 2 after frame `offset`: it first moves in the frame
    // after the one it was started in.
    scene.StepTo(static_cast<std::uint64_t>((2.0f + moment.DriftSeconds) * kFramesPerSecond));
    const float progress = engine::Evaluate(engine::Ease::InQuad, moment.DriftSeconds / 3.0f);
    const glm::vec3 expected = path.PointAt(progress);
    EXPECT_NEAR(glm::distance(scene.Astronaut->LocalPosition(), expected), 0.0f, 1e-3f);
  }
  scene.StepTo(kDriftEndFrame);
  EXPECT_NEAR(glm::distance(scene.Astronaut->LocalPosition(), points.back()), 0.0f, 1e-4f);
}

// The turn's speed is measured on the Euler angles, each the short way round.
float EulerChange(const glm::quat& from, const glm::vec3& toEuler) {
  const glm::vec3 change = toEuler - engine::QuatToEuler(from);
  const auto wrap = [](float d) { return d - 360.0f * std::floor((d + 180.0f) / 360.0f); };
  return glm::length(glm::vec3(wrap(change.x), wrap(change.y), wrap(change.z)));
}

// The short way round between two orientations.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(cosHalf));
}

TEST(BadEnding, TurnsTowardItsEndAtThreeDegreesASecond) {
  BadScene scene;
  const glm::quat end = engine::EulerToQuat(BadEndingController::TURN_TO_EULER);
  const float seconds = EulerChange(scene.StartRotation, BadEndingController::TURN_TO_EULER) / 3.0f;
  const float wholeTurn = DegreesBetween(scene.StartRotation, end);
  scene.StepTo(4 * kFramesPerSecond);  // two seconds of turning
  EXPECT_NEAR(DegreesBetween(scene.StartRotation, scene.Astronaut->LocalRotation()),
              wholeTurn * 2.0f / seconds, 0.01f);
  EXPECT_NEAR(DegreesBetween(scene.Astronaut->LocalRotation(), end),
              wholeTurn * (1 - 2.0f / seconds), 0.01f)
      << "on the short way to its end";
}

// The picture goes out to black: from a clear filter in the frame the drift ends to opaque black
// in the last step, which holds: the results above it wait for the player, nothing asks for the
// credits.
TEST(BadEnding, FadesTheShownFilterToBlackWhenTheDriftEndsAndThenWaits) {
  BadScene scene;
  scene.StepTo(kDriftEndFrame - 1);
  EXPECT_FALSE(scene.Filter().ActiveSelf()) << "no fade before the drift has ended";
  for (int step = 0; step < EndingFade::STEPS; ++step) {
    scene.StepTo(kDriftEndFrame + step);
    ASSERT_TRUE(scene.Filter().ActiveSelf()) << "the fade must be seen";
    EXPECT_EQ(scene.FilterColor(), glm::vec4(0, 0, 0, step / 30.0f)) << "step " << step;
  }
  scene.StepTo(kDriftEndFrame + EndingFade::STEPS + 30 * kFramesPerSecond);
  EXPECT_EQ(scene.FilterColor(), EndingFade::BLACK) << "black while the results wait";
  EXPECT_TRUE(TransitFrames(scene.rt, "Credit").empty());
}

TEST(BadEnding, ItsButtonHandlerRequestsTheCreditsAtOnce) {
  BadScene scene;
  scene.StepTo(30);
  scene.Ending->OnButtonClicked();
  EXPECT_EQ(TransitFrames(scene.rt, "Credit"), std::vector<std::uint64_t>{scene.rt.FrameNumber()});
}

}  // namespace
}  // namespace EndingTest
