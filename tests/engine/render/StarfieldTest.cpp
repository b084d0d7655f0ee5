/*
 * Tests the star generator and its placement maths, mostly without drawing. Stars come from a seed
 * and settings, and the sky repeats in tiles, so PlaceNear and PlaceShifted pick which copy of a
 * star is used. Most tests project those positions through a CameraView and look at the pixels
 * they land on; one draws through the Renderer into a software target and reads the image back.
 */
#include "engine/render/Starfield.h"

#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/render/Screenshot.h"

namespace engine {
namespace {

CameraView CameraAt(glm::vec3 position) {
  return CameraView(position, glm::identity<glm::quat>(), 1280, 720);
}

int VisibleStars(const Starfield& sky, const CameraView& camera) {
  int visible = 0;
  for (const Starfield::Star& star : sky.Stars()) {
    // The star is first moved to its copy for this camera, then projected. A star with no pixel is
    // ruled out before x and y are read, and counts as zero.
    const auto pixel = camera.WorldToPixel(sky.PlaceNear(star, camera.Position()));
    visible += pixel && pixel->x >= 0 && pixel->x < 1280 && pixel->y >= 0 && pixel->y < 720;
  }
  return visible;
}

TEST(StarfieldTest, SeedFixesTheSky) {
  const Starfield a(5), b(5), c(6);
  ASSERT_EQ(a.Stars().size(), 1500u);
  int same = 0;
  for (size_t i = 0; i < a.Stars().size(); ++i) {
    EXPECT_EQ(a.Stars()[i].Position, b.Stars()[i].Position);
    // Compared star by star at the same index: under another seed not one position may stay as it
    // was.
    same += a.Stars()[i].Position == c.Stars()[i].Position;
  }
  EXPECT_EQ(same, 0);
}

TEST(StarfieldTest, StarsBarelyMoveWhenTheCameraDoes) {
  const Starfield sky(3);
  const CameraView before = CameraAt({0, 0, -30});
  const CameraView after = CameraAt({20, 0, -30});
  // Something on the play field shifts by hundreds of pixels...
  const float fieldShift = before.WorldToPixel({0, 0, 0})->x - after.WorldToPixel({0, 0, 0})->x;
  ASSERT_GT(fieldShift, 300.0f);
  // ...while every star shifts by a small fraction of that, with no jumps from the repeat.
  int compared = 0;
  for (const Starfield::Star& star : sky.Stars()) {
    const auto p0 = before.WorldToPixel(sky.PlaceNear(star, before.Position()));
    const auto p1 = after.WorldToPixel(sky.PlaceNear(star, after.Position()));
    // Skips stars not on screen at first. A star that starts on screen may leave it and is still
    // compared.
    if (!p0 || !p1 || p0->x < 0 || p0->x > 1280 || p0->y < 0 || p0->y > 720) continue;
    ++compared;
    // At a field shift of 300 pixels this allows 9, far less than a star would jump if the
    // camera's move switched it to another copy.
    EXPECT_LT(std::abs(p1->x - p0->x), fieldShift * 0.03f);
    EXPECT_NEAR(p1->y, p0->y, 1e-3f);
  }
  // Guards against the loop passing because it skipped nearly everything.
  EXPECT_GT(compared, 100);
}

TEST(StarfieldTest, SkyNeverRunsOut) {
  const Starfield sky(8);
  const int home = VisibleStars(sky, CameraAt({0, 0, -30}));
  const int faraway = VisibleStars(sky, CameraAt({54321, -98765, -30}));
  EXPECT_GT(home, 100);
  // Another part of the repeating sky is in view there, so the counts may differ: with 200 stars
  // at home, 120 to 280 pass.
  EXPECT_NEAR(faraway, home, home * 0.4);
}

TEST(StarfieldTest, DrawsPointsOfVaryingBrightness) {
  const Starfield sky(1);
  SoftwareTarget target(320, 180);
  Renderer renderer;
  renderer.BeginFrame(CameraView({0, 0, -30}, glm::identity<glm::quat>(), 320, 180));
  // Draw hands the stars to the renderer and does not touch the target; Flush does that. The clear
  // to black therefore has to come before Flush, and any lit pixel afterwards is a star's.
  sky.Draw(renderer);
  SDL_SetRenderDrawColor(target.Renderer(), 0, 0, 0, 255);
  SDL_RenderClear(target.Renderer());
  ASSERT_TRUE(renderer.Flush(target.Renderer()));
  RgbaImage image;
  std::string error;
  ASSERT_TRUE(ReadPixels(target.Renderer(), image, error)) << error;
  std::set<int> levels;
  int lit = 0;
  // Four bytes a pixel in RGBA order, so offset 2 is blue, which serves here as the measure of
  // brightness.
  for (size_t i = 0; i < image.Pixels.size(); i += 4) {
    if (image.Pixels[i + 2] == 0) continue;
    ++lit;
    levels.insert(image.Pixels[i + 2]);
  }
  EXPECT_GT(lit, 50);
  EXPECT_LT(lit, 320 * 180 / 10);  // points, not a wash of light
  EXPECT_GT(levels.size(), 10u);
}

TEST(StarfieldTest, RejectsBadSettings) {
  EXPECT_THROW(Starfield(1, {.Count = -1}), std::invalid_argument);
  EXPECT_THROW(Starfield(1, {.NearDepth = 500, .FarDepth = 100}), std::invalid_argument);
  EXPECT_THROW(Starfield(1, {.TileSize = 0}), std::invalid_argument);
}

TEST(StarfieldTest, AShiftedStarIsDrawnAtItsCopyNearestTheOrigin) {
  StarfieldSettings settings;
  settings.Count = 1;
  settings.TileSize = 1000.0f;
  const Starfield sky(9, settings);
  Starfield::Star star = sky.Stars().front();
  // Replaces the random position so the results can be worked out by hand; from the sky itself
  // only the tile size of 1000 matters.
  star.Position = {100.0f, 50.0f, 2000.0f};
  const struct {
    // Taken away from the position, then wrapped by whole tiles to within 500 of the origin. For
    // x, 100 - 650 = -550, which becomes 450; in the last row, 100 + 3000 = 3100 becomes 100 and
    // 50 - 2050 = -2000 becomes 0.
    glm::vec2 Shift;
    glm::vec3 Drawn;
  } cases[] = {
      {{0.0f, 0.0f}, {100.0f, 50.0f, 2000.0f}},
      {{30.0f, -20.0f}, {70.0f, 70.0f, 2000.0f}},
      // Past half a tile the copy from the other side is the nearer.
      {{650.0f, 0.0f}, {450.0f, 50.0f, 2000.0f}},
      {{-3000.0f, 2050.0f}, {100.0f, 0.0f, 2000.0f}},
  };
  for (const auto& c : cases) {
    const glm::vec3 drawn = sky.PlaceShifted(star, c.Shift);
    EXPECT_NEAR(drawn.x, c.Drawn.x, 1e-3f);
    EXPECT_NEAR(drawn.y, c.Drawn.y, 1e-3f);
    EXPECT_EQ(drawn.z, c.Drawn.z);
  }
}

}  // namespace
}  // namespace engine
