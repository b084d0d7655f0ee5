/*
 * Checks the conversion between canvas units and window pixels. The canvas is 1280 by 720 units
 * with its origin in the centre and y up, while pixels start at the top left with y down. One
 * parameterised suite runs the same four tests for several window shapes, and a few plain tests
 * pin down the axis directions, the bars and the refused sizes.
 */
#include "engine/ui/CanvasScaler.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Scale is the smaller of width / 1280 and height / 720. Offset is the bar on one side: for
// 800x800 the scale is 800 / 1280 = 0.625, the canvas is 720 * 0.625 = 450 pixels high, and (800 -
// 450) / 2 = 175.
struct ScalingCase {
  glm::ivec2 Window;
  float Scale;
  glm::vec2 Offset;
};

class CanvasScalingTest : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(CanvasScalingTest, ScalesUniformlyAndCentresTheCanvas) {
  const ScalingCase& c = GetParam();
  const CanvasScaler canvas(c.Window);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.Scale);
  EXPECT_FLOAT_EQ(canvas.Offset().x, c.Offset.x);
  EXPECT_FLOAT_EQ(canvas.Offset().y, c.Offset.y);
}

TEST_P(CanvasScalingTest, CanvasCornersLandOnTheCanvasAreaOfTheWindow) {
  const ScalingCase& c = GetParam();
  const CanvasScaler canvas(c.Window);
  const glm::vec2 topLeft = canvas.UnitToPixel({-640.0f, 360.0f});
  const glm::vec2 bottomRight = canvas.UnitToPixel({640.0f, -360.0f});
  EXPECT_NEAR(topLeft.x, c.Offset.x, 1e-3f);
  EXPECT_NEAR(topLeft.y, c.Offset.y, 1e-3f);
  // The bars are equal on both sides, so the far corner is the window size less the same offset.
  EXPECT_NEAR(bottomRight.x, c.Window.x - c.Offset.x, 1e-3f);
  EXPECT_NEAR(bottomRight.y, c.Window.y - c.Offset.y, 1e-3f);
  const glm::vec2 centre = canvas.UnitToPixel({0.0f, 0.0f});
  EXPECT_NEAR(centre.x, c.Window.x / 2.0f, 1e-3f);
  EXPECT_NEAR(centre.y, c.Window.y / 2.0f, 1e-3f);
}

TEST_P(CanvasScalingTest, PixelToUnitUndoesUnitToPixel) {
  const CanvasScaler canvas(GetParam().Window);
  // The last point lies outside the canvas: conversion must not clamp to its edges, or the way
  // back would give another point.
  for (glm::vec2 unit :
       {glm::vec2(0, 0), glm::vec2(-640, 360), glm::vec2(123.5f, -300.25f), glm::vec2(700, 400)}) {
    const glm::vec2 back = canvas.PixelToUnit(canvas.UnitToPixel(unit));
    EXPECT_NEAR(back.x, unit.x, 1e-3f);
    EXPECT_NEAR(back.y, unit.y, 1e-3f);
  }
}

TEST_P(CanvasScalingTest, MatrixAgreesWithPointConversion) {
  const CanvasScaler canvas(GetParam().Window);
  const glm::vec2 unit(-200.0f, 150.0f);
  // The third component must be 1 for the matrix to apply its translation.
  const glm::vec3 viaMatrix = canvas.UnitToPixelMatrix() * glm::vec3(unit, 1.0f);
  const glm::vec2 viaPoint = canvas.UnitToPixel(unit);
  EXPECT_NEAR(viaMatrix.x, viaPoint.x, 1e-3f);
  EXPECT_NEAR(viaMatrix.y, viaPoint.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasScalingTest,
                         ::testing::Values(ScalingCase{{1280, 720}, 1.0f, {0.0f, 0.0f}},
                                           ScalingCase{{1920, 1080}, 1.5f, {0.0f, 0.0f}},
                                           // Square window: bars above and below.
                                           ScalingCase{{800, 800}, 0.625f, {0.0f, 175.0f}},
                                           // Very wide window: bars left and right.
                                           ScalingCase{{2560, 720}, 1.0f, {640.0f, 0.0f}}));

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

TEST(CanvasScalerTest, LetterboxBarPixelsMapOutsideTheCanvas) {
  const CanvasScaler canvas({800, 800});
  // Pixel row 10 is inside the 175-pixel bar and maps to (400 - 10) / 0.625 = 624 units, beyond
  // the canvas edge at 360.
  EXPECT_GT(canvas.PixelToUnit({400.0f, 10.0f}).y, 360.0f);
  EXPECT_LT(canvas.PixelToUnit({400.0f, 790.0f}).y, -360.0f);
}

TEST(CanvasScalerTest, RefusesAnEmptyWindow) {
  // Zero and negative sizes are both refused, on either axis.
  EXPECT_THROW(CanvasScaler({0, 720}), std::invalid_argument);
  EXPECT_THROW(CanvasScaler({1280, -1}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
