/*
 * Runs a StarfieldBackground inside a RenderStage and judges it by the pixels of the frames drawn.
 * A test adds the sky from a template, renders a frame, changes the component, the camera or the
 * scene, and renders again to compare. Since stage.image holds the latest frame, the earlier one
 * has to be copied before the next call to Frame. The cases cover visibility, template values,
 * camera travel, parallax, drift, depth order and bad settings.
 */
#include "engine/render/StarfieldBackground.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderStage.h"

namespace engine {
namespace {

using testing::Bright;
using testing::RenderStage;
using testing::Rgb;

// The component belongs to an object in the stage's runtime, so the returned reference must not be
// used after the stage is gone.
StarfieldBackground& AddSky(RenderStage& stage) {
  return *stage.runtime.Instantiate("Rocks/Sky").GetComponent<StarfieldBackground>();
}

TEST(StarfieldBackgroundTest, PutsStarsOnAnEmptyViewUnlessItsObjectIsHidden) {
  RenderStage stage;
  StarfieldBackground& sky = AddSky(stage);
  stage.Frame();
  EXPECT_GT(stage.Count(0, RenderStage::kWidth, Bright), 10);

  sky.GetGameObject().SetActive(false);
  stage.Frame();
  EXPECT_EQ(stage.CountNotBackground(), 0);
}

TEST(StarfieldBackgroundTest, TemplateFieldsReachTheStars) {
  RenderStage stage;
  StarfieldBackground& sky = AddSky(stage);
  EXPECT_EQ(sky.Seed, 11u);
  EXPECT_EQ(sky.Settings.Count, 800);
  EXPECT_FLOAT_EQ(sky.Brightness, 0.5f);
  stage.Frame();
  const int dim = stage.Count(0, RenderStage::kWidth, Bright);
  // Set on the live component with no call to Rebuild, so the new brightness has to be picked up
  // by the next frame.
  sky.Brightness = 1.0f;
  stage.Frame();
  EXPECT_GT(stage.Count(0, RenderStage::kWidth, Bright), dim);
}

TEST(StarfieldBackgroundTest, StarsStayPutAsTheCameraTravels) {
  RenderStage stage;
  AddSky(stage);
  stage.Frame();
  const RgbaImage before = stage.image;
  stage.camera->GetTransform().SetPosition({400.0f, -250.0f, 30.0f});
  stage.Frame();
  // Exact equality, since even a long journey may not move a star by a fraction of a pixel with
  // this template's settings. The turn below shows that the view does react to the camera.
  EXPECT_EQ(stage.image.Pixels, before.Pixels);

  stage.camera->GetTransform().SetEulerAngles({0.0f, 5.0f, 0.0f});
  stage.Frame();
  EXPECT_NE(stage.image.Pixels, before.Pixels);
}

TEST(StarfieldBackgroundTest, ALayerWithParallaxSlidesAsTheCameraTravels) {
  RenderStage stage;
  StarfieldBackground& sky = AddSky(stage);
  sky.Settings.Parallax = 40.0f;
  stage.Frame();
  const RgbaImage before = stage.image;
  stage.camera->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
  stage.Frame();
  EXPECT_NE(stage.image.Pixels, before.Pixels);
  // The shift is distance times Parallax: 2 units along x at 40 give 80, and no travel along y
  // gives 0.
  EXPECT_EQ(sky.Shift(stage.camera->GetTransform().Position()), glm::vec2(80.0f, 0.0f));
  // Back where it was, the same sky.
  stage.camera->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  stage.Frame();
  EXPECT_EQ(stage.image.Pixels, before.Pixels);
}

TEST(StarfieldBackgroundTest, TheDriftSlidesTheSkyOnlyWhileDrifting) {
  RenderStage stage;
  StarfieldBackground& sky = AddSky(stage);
  sky.Drift = {30.0f, -10.0f};
  sky.Drifting = false;
  stage.Frame();
  const RgbaImage before = stage.image;
  // A second frame lets time pass, which must change nothing while Drifting is false even though
  // Drift is set.
  stage.Frame();
  EXPECT_EQ(stage.image.Pixels, before.Pixels);
  EXPECT_EQ(sky.Shift(glm::vec3(0.0f)), glm::vec2(0.0f));

  sky.Drifting = true;
  stage.Frame();
  EXPECT_NE(stage.image.Pixels, before.Pixels);
  // One frame of 1/60 s, kept within the tile the sky repeats in.
  const glm::vec2 shift = sky.Shift(glm::vec3(0.0f));
  // Drift is per second, so x moves 30 / 60 = 0.5. On y, -10 / 60 is -1/6, which wraps round to
  // just under a full tile.
  EXPECT_NEAR(shift.x, 0.5f, 1e-4f);
  EXPECT_NEAR(shift.y, sky.Settings.TileSize - 1.0f / 6.0f, 1e-2f);
}

TEST(StarfieldBackgroundTest, StarsStayBehindEvenTheFarthestMesh) {
  RenderStage stage;
  AddSky(stage);
  // Farther out than most of the stars' own depths, and covering the whole view.
  stage.Box("Wall", {0.0f, 0.0f, 4000.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, {12000.0f, 12000.0f, 10.0f});
  stage.Frame();
  const Rgb wall = stage.At(RenderStage::kWidth / 2, RenderStage::kHeight / 2);
  EXPECT_NE(wall, stage.Background());
  // The wall fills the view in one colour, so a single star drawn over it would make the count
  // fall short.
  EXPECT_EQ(stage.Count(0, RenderStage::kWidth, [&](Rgb p) { return p == wall; }),
            RenderStage::kWidth * RenderStage::kHeight);
}

TEST(StarfieldBackgroundTest, BadSettingsInATemplateAreReportedWithTheObject) {
  RenderStage stage;
  stage.runtime.Instantiate("Rocks/BadSky");
  bool reported = false;
  for (const std::string& line : stage.runtime.GetLog().Lines()) {
    // Both texts must be in the same line, so the report ties the broken rule to the object that
    // broke it. Instantiate itself has to return normally here.
    reported = reported || (line.find("BadSky") != std::string::npos &&
                            line.find("NearDepth <= FarDepth") != std::string::npos);
  }
  EXPECT_TRUE(reported);
  stage.Frame();
  EXPECT_EQ(stage.CountNotBackground(), 0);
}

TEST(StarfieldBackgroundTest, BadSettingsFromCodeKeepTheStarsItHad) {
  RenderStage stage;
  StarfieldBackground& sky = AddSky(stage);
  stage.Frame();
  const RgbaImage before = stage.image;
  sky.Settings.FarDepth = 10.0f;
  // Rebuild has to refuse the settings before giving up its present stars, because the next frame
  // must match the old one even though the bad FarDepth is still set.
  EXPECT_THROW(sky.Rebuild(), std::invalid_argument);
  stage.Frame();
  EXPECT_EQ(stage.image.Pixels, before.Pixels);
}

}  // namespace
}  // namespace engine
