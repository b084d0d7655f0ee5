#include "engine/render/TriangleClipper.h"

#include <random>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// 160x90, 60 degrees up and down, near 0.1, far 5000: the guard band's sides at twice the view's.
const CameraView kCamera({0, 0, 0}, glm::identity<glm::quat>(), 160, 90);

struct HoldCase {
  glm::vec3 Centre;
  float Radius;
  bool Held;
};

TEST(TriangleClipperTest, HoldsOnlySpheresClearOfEveryPlane) {
  const TriangleClipper clipper(kCamera);
  // At depth 10 the guard band reaches x = 2 * 10 * tan(30deg) * 16/9 = 20.5, y = 11.5.
  const HoldCase cases[] = {
      {{0, 0, 10}, 1, true},       {{0, 0, 0.5f}, 1, false},  // across the near plane
      {{0, 0, 4999.5f}, 1, false}, {{17, 0, 10}, 1, true},    // beyond the far plane; inside
      {{20.5f, 0, 10}, 1, false},  {{0, -11, 10}, 1, false},  // across the side bands
      {{0, 0, 10}, 0, true},       {{0, 0, -10}, 1, false},   // a point; behind the eye
      {{18.5f, 0, 10}, 1, false},  // its centre 2 inside the slanted plane's line, 0.88 from it
  };
  for (const HoldCase& c : cases) {
    EXPECT_EQ(clipper.Holds(c.Centre, c.Radius), c.Held)
        << c.Centre.x << "," << c.Centre.y << "," << c.Centre.z << " r " << c.Radius;
  }
}

TEST(TriangleClipperTest, AHeldSphereTrianglesComeBackUnchanged) {
  const TriangleClipper clipper(kCamera);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const auto inBall = [&](glm::vec3 centre, float radius) {
    glm::vec3 offset;
    do offset = {unit(random), unit(random), unit(random)};
    while (glm::dot(offset, offset) > 1.0f);
    return centre + offset * radius;
  };
  int held = 0;
  for (int i = 0; i < 20000; ++i) {
    // Spheres all over the frustum and beyond it, many grazing a plane.
    const float depth = 0.05f + 30.0f * (unit(random) + 1.0f);
    const glm::vec3 centre{unit(random) * 1.2f * depth, unit(random) * 0.7f * depth, depth};
    const float radius = 0.05f + depth * 0.1f * (unit(random) + 1.0f);
    if (!clipper.Holds(centre, radius)) continue;
    ++held;
    const glm::vec3 triangle[3] = {inBall(centre, radius), inBall(centre, radius),
                                   inBall(centre, radius)};
    TriangleClipper::Polygon out;
    ASSERT_EQ(clipper.Clip(triangle, out), 3u);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(out[c], triangle[c]);
  }
  EXPECT_GT(held, 2000);
}

}  // namespace
}  // namespace engine
