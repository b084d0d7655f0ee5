#include "playfield/Tether.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

float DistanceToLine(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = glm::normalize(b - a);
  const glm::vec3 ap = point - a;
  return glm::length(ap - glm::dot(ap, ab) * ab);
}

TEST(TetherTest, TautOrStretchedItRunsStraightAndSlackItBows) {
  Player::Tether tether;
  tether.Segments = 8;
  const glm::vec3 from{1.0f, 2.0f, 0.0f};
  const struct {
    const char* Name;
    glm::vec3 To;
    float Length;
    float MidBow;  // how far the middle point lies off the straight line
  } cases[] = {
      {"taut", {4.0f, 6.0f, 0.0f}, 5.0f, 0.0f},
      {"stretched", {7.0f, 10.0f, 0.0f}, 5.0f, 0.0f},
      // Reach 2.5 of 5: half slack bows 0.3 * 5 * sqrt(0.5) out.
      {"half slack", {2.5f, 4.0f, 0.0f}, 5.0f, 1.0607f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<glm::vec3> points = tether.Points(from, c.To, c.Length);
    ASSERT_EQ(points.size(), 9u);
    EXPECT_EQ(points.front(), from);
    EXPECT_LT(glm::distance(points.back(), c.To), 1e-4f);
    EXPECT_NEAR(DistanceToLine(points[4], from, c.To), c.MidBow, 1e-3f);
    // The bow is widest in the middle and stays in the play plane.
    for (const glm::vec3& point : points) {
      EXPECT_LE(DistanceToLine(point, from, c.To), c.MidBow + 1e-4f);
      EXPECT_EQ(point.z, 0.0f);
    }
  }
}

TEST(TetherTest, BothEndsTogetherGiveOnePointNotNaN) {
  Player::Tether tether;
  for (const glm::vec3& point : tether.Points({3.0f, 3.0f, 0.0f}, {3.0f, 3.0f, 0.0f}, 5.0f))
    EXPECT_EQ(point, glm::vec3(3.0f, 3.0f, 0.0f));
}

}  // namespace
