/*
 * Drives whole frames through the runtime and judges the render system by the pixels and counters
 * it leaves. The tests place red boxes or a particle effect to one side of the picture, so
 * counting colours in the left and right halves tells which object was drawn. Several draw once,
 * change one thing such as a camera, an active flag or the target, and draw again, so the second
 * picture shows the effect of that change.
 */
#include "engine/render/RenderSystem.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/fx/ParticleEffect.h"
#include "engine/render/StarfieldBackground.h"
#include "tests/engine/render/RenderStage.h"

namespace engine {
namespace {

using testing::Bright;
using testing::RedDominant;
using testing::RenderStage;
using testing::Rgb;

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kMiddle = RenderStage::kWidth / 2;

TEST(RenderSystemTest, DrawsABoxWhereTheCameraSeesIt) {
  RenderStage stage;
  stage.Box("Box", {-3.0f, 0.0f, 0.0f}, kRed);
  stage.Frame();

  const CameraView view({0.0f, 0.0f, -10.0f}, glm::identity<glm::quat>(), RenderStage::kWidth,
                        RenderStage::kHeight);
  // The box is two units deep around z = 0, so its face toward the camera lies at z = -1. This
  // separate CameraView uses its own defaults, which must match those of the stage's Camera for
  // the pixel to be right.
  const glm::vec2 faceCentre = *view.WorldToPixel({-3.0f, 0.0f, -1.0f});
  EXPECT_TRUE(
      RedDominant(stage.At(static_cast<int>(faceCentre.x), static_cast<int>(faceCentre.y))));
  // At depth 9 a unit spans about 8.7 pixels, so the two-unit face covers about 300 pixels; half
  // of that is enough to pass.
  EXPECT_GT(stage.Count(0, kMiddle, RedDominant), 150);
  const Rgb background = stage.Background();
  EXPECT_EQ(stage.Count(kMiddle, RenderStage::kWidth, [&](Rgb p) { return p == background; }),
            kMiddle * RenderStage::kHeight);
}

TEST(RenderSystemTest, AnObjectThatIsHiddenOrGoneDrawsNothing) {
  struct Case {
    const char* name;
    std::function<void(RenderStage&, GameObject& box, GameObject& group)> act;
  };
  const Case cases[] = {
      {"hidden itself", [](RenderStage&, GameObject& box, GameObject&) { box.SetActive(false); }},
      {"parent hidden",
       [](RenderStage&, GameObject&, GameObject& group) { group.SetActive(false); }},
      {"destroyed", [](RenderStage& stage, GameObject& box,
                       GameObject&) { stage.runtime.GetScene().DestroyNow(box); }},
      {"renderer removed",
       [](RenderStage& stage, GameObject& box, GameObject&) {
         stage.runtime.GetScene().DestroyNow(*box.GetComponent<MeshRenderer>());
       }},
      {"destroyed at the end of the last frame",
       [](RenderStage& stage, GameObject& box, GameObject&) {
         stage.runtime.GetScene().DestroyAtEndOfFrame(box);
         // The marked box goes at the end of this step, so the frame drawn after act is the one
         // that must lack it.
         stage.runtime.Step(1.0f / 60.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderStage stage;
    GameObject& group = stage.runtime.GetScene().CreateObject("Group");
    // A second renderer listed after the box, so removing the box moves it in the draw list.
    GameObject& box = stage.Box("Box", {-3.0f, 0.0f, 0.0f}, kRed, glm::vec3(2.0f), &group);
    GameObject& hidden = stage.Box("Other", {3.0f, 0.0f, 0.0f}, kRed);
    hidden.SetActive(false);
    stage.Frame();
    // Red seen before the change shows that the blank picture afterwards comes from the change and
    // not from a box that was out of sight.
    ASSERT_GT(stage.Count(0, kMiddle, RedDominant), 0);

    c.act(stage, box, group);
    stage.Frame();
    EXPECT_EQ(stage.CountNotBackground(), 0);
    // The other renderer must still be drawable after its neighbour left the list. Had its entry
    // been lost in the removal, showing it again would draw nothing.
    hidden.SetActive(true);
    stage.Frame();
    EXPECT_GT(stage.Count(kMiddle, RenderStage::kWidth, RedDominant), 0);
  }
}

TEST(RenderSystemTest, ObjectsOutOfViewAreCulledWhole) {
  RenderStage stage;
  stage.Box("Seen", {0.0f, 0.0f, 0.0f}, kRed);
  stage.Box("FarRight", {1000.0f, 0.0f, 0.0f}, kRed);
  stage.Box("BehindTheCamera", {0.0f, 0.0f, -100.0f}, kRed);
  stage.Box("BeyondTheFarClip", {0.0f, 0.0f, 6000.0f}, kRed);
  stage.Frame();
  const RenderStats& stats = stage.runtime.Find<RenderSystem>()->Stats();
  // Submitted counts culled meshes too: four boxes go in and three are rejected whole, one each
  // for the side, the near and the far limit.
  EXPECT_EQ(stats.MeshesSubmitted, 4);
  EXPECT_EQ(stats.MeshesCulled, 3);
  EXPECT_GT(stats.TrianglesDrawn, 0);
}

TEST(RenderSystemTest, TheViewComesFromTheCamerasPoseAndFieldOfView) {
  RenderStage stage;
  stage.Box("Box", {-3.0f, 0.0f, 0.0f}, kRed);
  stage.Frame();
  const int atSixty = stage.Count(0, RenderStage::kWidth, RedDominant);

  // tan(30 deg) / tan(15 deg) is about 2.15, so the area on screen grows about 4.6 times. The
  // check for more than 3 times leaves room for uneven edges.
  stage.camera->FieldOfView = 30.0f;
  stage.Frame();
  // Half the angle: about twice the width and height on screen.
  EXPECT_GT(stage.Count(0, RenderStage::kWidth, RedDominant), 3 * atSixty);

  stage.camera->FieldOfView = 60.0f;
  // Turned half round, the camera looks along -z and has the box behind it.
  stage.camera->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  stage.Frame();
  EXPECT_EQ(stage.CountNotBackground(), 0);
}

TEST(RenderSystemTest, AHiddenCameraHandsTheViewToTheNextShownOne) {
  RenderStage stage;
  stage.Box("Box", {-3.0f, 0.0f, 0.0f}, kRed);
  GameObject& other = stage.runtime.GetScene().CreateObject("OtherCamera");
  // Straight in front of the box, but added second, so the stage's own camera keeps the view until
  // it is hidden. From there the box lies wholly in the left half.
  other.GetTransform().SetPosition({-3.0f, 0.0f, -10.0f});
  other.AddComponent<Camera>();
  stage.Frame();
  EXPECT_EQ(stage.Count(kMiddle, RenderStage::kWidth, RedDominant), 0);

  stage.camera->GetGameObject().SetActive(false);
  stage.Frame();
  // Seen from straight in front, the box straddles the middle.
  EXPECT_GT(stage.Count(kMiddle, RenderStage::kWidth, RedDominant), 0);
  EXPECT_GT(stage.Count(0, kMiddle, RedDominant), 0);
}

TEST(RenderSystemTest, ABrokenCameraIsReportedOnceAndDrawsNothing) {
  RenderStage stage;
  stage.Box("Box", {-3.0f, 0.0f, 0.0f}, kRed);
  // A view of zero degrees has no extent and cannot be drawn with. Two frames follow, so a report
  // made per frame would be counted twice.
  stage.camera->FieldOfView = 0.0f;
  stage.Frame();
  stage.Frame();
  EXPECT_EQ(stage.Count(0, RenderStage::kWidth, RedDominant), 0);
  int reports = 0;
  for (const std::string& line : stage.runtime.GetLog().Lines())
    reports += line.find("Render: camera Camera") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
}

TEST(RenderSystemTest, NothingIsDrawnWithoutATarget) {
  RenderStage stage;
  stage.Box("Box", {0.0f, 0.0f, 0.0f}, kRed);
  stage.Frame();
  ASSERT_GT(stage.runtime.Find<RenderSystem>()->Stats().MeshesSubmitted, 0);
  stage.runtime.Find<RenderSurface>()->SetTarget(nullptr, 0, 0);
  // The test blanks the picture itself, because the render system has no target to clear. The box
  // is still in the scene, so a stray draw would show as red on black.
  SDL_SetRenderDrawColor(stage.target.Renderer(), 0, 0, 0, 255);
  SDL_RenderClear(stage.target.Renderer());
  stage.runtime.Step(1.0f / 60.0f);
  std::string error;
  ASSERT_TRUE(ReadPixels(stage.target.Renderer(), stage.image, error)) << error;
  EXPECT_EQ(stage.Count(0, RenderStage::kWidth, [](Rgb p) { return !(p == Rgb{0, 0, 0}); }), 0);
}

TEST(RenderSystemTest, ParticlesOfShownEffectsGlow) {
  RenderStage stage;
  GameObject& spark = stage.runtime.GetScene().CreateObject("Spark");
  spark.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
  auto& effect = spark.AddComponent<ParticleEffect>();
  effect.Burst = 5;
  // With no speed the particles stay where they start, and ten seconds of life outlast these few
  // frames of 1/60 s. At depth 10 a size of 2 is about 15.6 pixels across, well inside the right
  // half.
  effect.Speed = 0.0f;
  effect.Size = 2.0f;
  effect.Lifetime = 10.0f;
  effect.StartColor = effect.EndColor = {1.0f, 0.5f, 0.0f, 1.0f};
  stage.Frame();
  ASSERT_FALSE(effect.Particles().empty());
  EXPECT_EQ(stage.Count(0, kMiddle, Bright), 0);
  EXPECT_GT(stage.Count(kMiddle, RenderStage::kWidth, Bright), 100);

  spark.SetActive(false);
  stage.Frame();
  // The particles are still alive while hidden, so the blank picture comes from skipping the
  // effect and not from its having run out.
  ASSERT_FALSE(effect.Particles().empty());
  EXPECT_EQ(stage.CountNotBackground(), 0);
}

}  // namespace
}  // namespace engine
