/*
 * Checks CameraView against answers worked out by hand: world points to pixels, pixels back to
 * rays, and spheres against the view volume. The default camera sits at z = -10 looking along +z,
 * so a point's depth is its z plus 10. Pixel y grows downward while world y grows upward. Outside
 * the rejection test the field of view and the clip distances keep their defaults, so the expected
 * numbers depend on those defaults.
 */
#include "engine/render/CameraMath.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Pixels per world unit at depth 1 for a 60 degree vertical view 720 pixels high.
const float kPixelsAtDepthOne = 360.0f / std::tan(glm::radians(30.0f));

CameraView DefaultCamera() {
  return CameraView({0.0f, 0.0f, -10.0f}, glm::identity<glm::quat>(), kWidth, kHeight);
}

struct ProjectionCase {
  const char* Name;
  glm::quat Rotation;
  glm::vec3 World;
  glm::vec2 ExpectedPixel;
};

TEST(CameraMathTest, ProjectsKnownPoints) {
  const glm::quat identity = glm::identity<glm::quat>();
  // 360 / tan(30 deg) is about 623.5, so at depth 10 one world unit covers about 62.4 pixels and
  // the +x case lands near x = 702.4.
  const float oneUnitAtTen = kPixelsAtDepthOne / 10.0f;
  const ProjectionCase cases[] = {
      {"straight ahead is the centre", identity, {0, 0, 25}, {640, 360}},
      {"+x is right", identity, {1, 0, 0}, {640 + oneUnitAtTen, 360}},
      {"+y is up", identity, {0, 1, 0}, {640, 360 - oneUnitAtTen}},
      // Turned about y by +90 degrees the camera looks along world +x.
      {"yawed camera looks along +x",
       glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
       {10, 0, -10},
       {640, 360}},
      // Rolled counter-clockwise, the camera's right is world +y.
      {"rolled camera sees +y on its right",
       glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)),
       {0, 1, 0},
       {640 + oneUnitAtTen, 360}},
  };
  for (const ProjectionCase& c : cases) {
    const CameraView camera({0.0f, 0.0f, -10.0f}, c.Rotation, kWidth, kHeight);
    const auto pixel = camera.WorldToPixel(c.World);
    ASSERT_TRUE(pixel.has_value()) << c.Name;
    EXPECT_NEAR(pixel->x, c.ExpectedPixel.x, 1e-2f) << c.Name;
    EXPECT_NEAR(pixel->y, c.ExpectedPixel.y, 1e-2f) << c.Name;
  }
}

TEST(CameraMathTest, PointsBehindTheNearPlaneHaveNoPixel) {
  const CameraView camera = DefaultCamera();
  EXPECT_FALSE(camera.WorldToPixel({0, 0, -11}).has_value());
  EXPECT_FALSE(camera.WorldToPixel({0, 0, -9.95f}).has_value());
  EXPECT_TRUE(camera.WorldToPixel({0, 0, -9.8f}).has_value());
}

TEST(CameraMathTest, SphereVisibility) {
  const CameraView camera = DefaultCamera();
  // Half-width of the view at depth 10: tan(30 deg) * 16/9 * 10.
  const float halfWidth = std::tan(glm::radians(30.0f)) * 16.0f / 9.0f * 10.0f;
  // A sphere counts as visible when part of it reaches into the view. Radius 3 at z = -12 reaches
  // z = -9, one unit ahead of the camera. At depth 5040, radius 10 stops at 5030 while radius 50
  // reaches back to 4990, so the default far plane lies between those.
  struct Case {
    const char* Name;
    glm::vec3 Centre;
    float Radius;
    bool Visible;
  } cases[] = {
      {"ahead", {0, 0, 0}, 1, true},
      {"behind", {0, 0, -20}, 1, false},
      {"behind but reaching past the near plane", {0, 0, -12}, 3, true},
      {"beyond far", {0, 0, 5030}, 10, false},
      {"reaching back inside far", {0, 0, 5030}, 50, true},
      {"well off the right edge", {halfWidth + 3, 0, 0}, 1, false},
      {"overlapping the right edge", {halfWidth + 0.5f, 0, 0}, 1, true},
      {"well above the top", {0, 9, 0}, 1, false},
      {"well off the left edge", {-halfWidth - 3, 0, 0}, 1, false},
      {"below the bottom", {0, -9, 0}, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(camera.IsSphereVisible(c.Centre, c.Radius), c.Visible) << c.Name;
  }
}

TEST(CameraMathTest, PixelRayPassesThroughTheProjectedPoint) {
  const CameraView camera({3, -2, -15}, glm::angleAxis(0.4f, glm::normalize(glm::vec3(1, 2, 0.5f))),
                          kWidth, kHeight);
  const glm::vec3 world{1.5f, 2.0f, 4.0f};
  const auto pixel = camera.WorldToPixel(world);
  ASSERT_TRUE(pixel.has_value());
  const Ray ray = camera.PixelToRay(*pixel);
  const glm::vec3 toPoint = world - ray.Origin;
  // The foot of the perpendicular from the point to the ray, a formula that holds for a Direction
  // of unit length. It saves knowing how far along the ray the point lies.
  const glm::vec3 closest = ray.Origin + ray.Direction * glm::dot(toPoint, ray.Direction);
  EXPECT_LT(glm::length(closest - world), 1e-3f);
}

TEST(CameraMathTest, RejectsBadSettings) {
  const glm::quat identity = glm::identity<glm::quat>();
  EXPECT_THROW(CameraView({}, identity, 0, 720), std::invalid_argument);
  // Half of 180 degrees has no finite tangent, so such a view has no usable scale.
  EXPECT_THROW(CameraView({}, identity, 1280, 720, 180.0f), std::invalid_argument);
  EXPECT_THROW(CameraView({}, identity, 1280, 720, 60.0f, 10.0f, 5.0f), std::invalid_argument);
  EXPECT_THROW(CameraView({}, identity, 1280, 720, 60.0f, 0.0f, 5.0f), std::invalid_argument);
}

}  // namespace
}  // namespace engine
