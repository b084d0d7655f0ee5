#include "engine/ui/CanvasScaler.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ScalingCase {
  const char* Name;
  glm::ivec2 Window;
  float MinimumPixelsPerUnit;
  float Scale;
  glm::vec2 CanvasSize;  // the whole window in units
};

class CanvasScalingTest : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(CanvasScalingTest, CoversTheWholeWindowAtTheScale) {
  const ScalingCase& c = GetParam();
  const CanvasScaler canvas(c.Window, CanvasScaler::DefaultReferenceSize, c.MinimumPixelsPerUnit);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.Scale);
  EXPECT_NEAR(canvas.CanvasSize().x, c.CanvasSize.x, 1e-2f);
  EXPECT_NEAR(canvas.CanvasSize().y, c.CanvasSize.y, 1e-2f);
  const glm::vec2 half = canvas.CanvasSize() * 0.5f;
  const glm::vec2 topLeft = canvas.UnitToPixel({-half.x, half.y});
  const glm::vec2 bottomRight = canvas.UnitToPixel({half.x, -half.y});
  EXPECT_NEAR(topLeft.x, 0.0f, 1e-2f);
  EXPECT_NEAR(topLeft.y, 0.0f, 1e-2f);
  EXPECT_NEAR(bottomRight.x, c.Window.x, 1e-2f);
  EXPECT_NEAR(bottomRight.y, c.Window.y, 1e-2f);
  // Without unsafe edges the root rect is the whole window.
  const ResolvedRect root = canvas.RootRect();
  EXPECT_NEAR(root.Size.x, c.CanvasSize.x, 1e-2f);
  EXPECT_NEAR(root.Size.y, c.CanvasSize.y, 1e-2f);
  EXPECT_NEAR(root.CanvasCentre().x, 0.0f, 1e-3f);
  EXPECT_NEAR(root.CanvasCentre().y, 0.0f, 1e-3f);
}

TEST_P(CanvasScalingTest, PixelToUnitUndoesUnitToPixel) {
  const ScalingCase& c = GetParam();
  const CanvasScaler canvas(c.Window, CanvasScaler::DefaultReferenceSize, c.MinimumPixelsPerUnit);
  for (glm::vec2 unit :
       {glm::vec2(0, 0), glm::vec2(-640, 360), glm::vec2(123.5f, -300.25f), glm::vec2(700, 400)}) {
    const glm::vec2 back = canvas.PixelToUnit(canvas.UnitToPixel(unit));
    EXPECT_NEAR(back.x, unit.x, 1e-3f);
    EXPECT_NEAR(back.y, unit.y, 1e-3f);
    const glm::vec3 viaMatrix = canvas.UnitToPixelMatrix() * glm::vec3(unit, 1.0f);
    EXPECT_NEAR(viaMatrix.x, canvas.UnitToPixel(unit).x, 1e-3f);
    EXPECT_NEAR(viaMatrix.y, canvas.UnitToPixel(unit).y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasScalingTest,
    ::testing::Values(ScalingCase{"Reference", {1280, 720}, 0.0f, 1.0f, {1280, 720}},
                      ScalingCase{"FullHd", {1920, 1080}, 0.0f, 1.5f, {1280, 720}},
                      // Taller than the reference (a 4:3 tablet): the canvas grows in height.
                      ScalingCase{"Square", {800, 800}, 0.0f, 0.625f, {1280, 1280}},
                      // Wider (a 19.5:9 phone): it grows in width, with no bars.
                      ScalingCase{"Wide", {2560, 720}, 0.0f, 1.0f, {2560, 720}},
                      // A phone of 844x390 points at 3 pixels a point, units of 2/3 point
                      // at least: the canvas shrinks in units so elements keep their size.
                      ScalingCase{"DensePhone", {2532, 1170}, 2.0f, 2.0f, {1266, 585}},
                      // The minimum does not shrink a canvas that already fits larger.
                      ScalingCase{"MinimumBelowFit", {1920, 1080}, 1.0f, 1.5f, {1280, 720}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CanvasScalerTest, YGrowsUpInUnitsAndDownInPixels) {
  const CanvasScaler canvas({1920, 1080});
  const glm::vec2 pixel = canvas.UnitToPixel({100.0f, 100.0f});
  // The window's scale is 1.5, so 100 units become 150 pixels, added in x but subtracted in y from
  // the centre (960, 540).
  EXPECT_FLOAT_EQ(pixel.x, 960.0f + 150.0f);
  EXPECT_FLOAT_EQ(pixel.y, 540.0f - 150.0f);
  const glm::vec2 unit = canvas.PixelToUnit({0.0f, 0.0f});
  EXPECT_FLOAT_EQ(unit.x, -640.0f);
  EXPECT_FLOAT_EQ(unit.y, 360.0f);
}

TEST(CanvasScalerTest, TheRootRectIsTheSafeAreaAndItsMarginsReachTheEdges) {
  // 2 pixels a unit; a notch of 100 pixels on the left, a home bar of 40 at the bottom.
  const CanvasScaler canvas({2000, 1000}, CanvasScaler::DefaultReferenceSize, 2.0f,
                            SafeInsets{100, 0, 20, 40});
  const ResolvedRect root = canvas.RootRect();
  EXPECT_FLOAT_EQ(root.Size.x, (2000 - 100 - 20) / 2.0f);
  EXPECT_FLOAT_EQ(root.Size.y, (1000 - 40) / 2.0f);
  const glm::vec2 topLeft = canvas.UnitToPixel(root.LocalToCanvasPoint(root.LocalMin()));
  EXPECT_NEAR(topLeft.x, 100.0f, 1e-3f);
  EXPECT_NEAR(topLeft.y, 960.0f, 1e-3f);  // LocalMin is the bottom-left corner
  EXPECT_FLOAT_EQ(root.Margins.x, 50.0f);
  EXPECT_FLOAT_EQ(root.Margins.y, 20.0f);
  EXPECT_FLOAT_EQ(root.Margins.z, 10.0f);
  EXPECT_FLOAT_EQ(root.Margins.w, 0.0f);
  // A full-screen element in it covers the whole window.
  RectSpec stretched;
  stretched.AnchorMin = {0, 0};
  stretched.AnchorMax = {1, 1};
  stretched.SizeDelta = {0, 0};
  const ResolvedRect full = ResolveRect(stretched, root, true);
  EXPECT_NEAR(canvas.UnitToPixel(full.LocalToCanvasPoint(full.LocalMin())).x, 0.0f, 1e-3f);
  EXPECT_NEAR(canvas.UnitToPixel(full.LocalToCanvasPoint(full.LocalMax())).x, 2000.0f, 1e-3f);
  EXPECT_NEAR(canvas.UnitToPixel(full.LocalToCanvasPoint(full.LocalMin())).y, 1000.0f, 1e-3f);
  EXPECT_NEAR(canvas.UnitToPixel(full.LocalToCanvasPoint(full.LocalMax())).y, 0.0f, 1e-3f);
}

TEST(CanvasScalerTest, InsetsLargerThanTheWindowLeaveSomeSafeArea) {
  const CanvasScaler canvas({100, 100}, {100, 100}, 0.0f, SafeInsets{90, 90, 90, 90});
  EXPECT_GT(canvas.RootRect().Size.x, 0.0f);
  EXPECT_GT(canvas.RootRect().Size.y, 0.0f);
}

TEST(CanvasScalerTest, RefusesAnEmptyWindow) {
  // Zero and negative sizes are both refused, on either axis.
  EXPECT_THROW(CanvasScaler({0, 720}), std::invalid_argument);
  EXPECT_THROW(CanvasScaler({1280, -1}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
