#include "playfield/Tether.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

float DistanceToLine(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = glm::normalize(b - a);
  const glm::vec3 ap = point - a;
  return glm::length(ap - glm::dot(ap, ab) * ab);
}

float DrawnLength(const std::vector<glm::vec3>& points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

TEST(TetherTest, TautOrStretchedItRunsStraightFromEndToEnd) {
  Player::Tether tether;
  tether.Segments = 8;
  const glm::vec3 from{1.0f, 2.0f, 0.0f};
  const struct {
    const char* Name;
    glm::vec3 To;
  } cases[] = {{"taut", {4.0f, 6.0f, 0.0f}}, {"stretched", {7.0f, 10.0f, 0.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<glm::vec3> points = tether.Points(from, c.To, 5.0f);
    ASSERT_EQ(points.size(), 9u);
    EXPECT_EQ(points.front(), from);
    EXPECT_LT(glm::distance(points.back(), c.To), 1e-4f);
    for (const glm::vec3& point : points) EXPECT_LT(DistanceToLine(point, from, c.To), 1e-4f);
  }
}

// As the two ends come closer the line bows further out, widest in the middle, in the play
// plane; drawn, it is never longer than the tether itself.
TEST(TetherTest, SlackItBowsMoreTheCloserTheEndsAndIsNeverDrawnLongerThanItIs) {
  Player::Tether tether;
  tether.Segments = 8;
  const glm::vec3 from{1.0f, 2.0f, 0.0f};
  const glm::vec3 along = glm::normalize(glm::vec3(3.0f, 4.0f, 0.0f));
  const float length = 5.0f;
  float wider = 0.0f;
  for (const float reach : {4.9f, 4.0f, 2.5f, 1.0f, 0.2f}) {
    SCOPED_TRACE(reach);
    const glm::vec3 to = from + along * reach;
    const std::vector<glm::vec3> points = tether.Points(from, to, length);
    ASSERT_EQ(points.size(), 9u);
    EXPECT_EQ(points.front(), from);
    EXPECT_LT(glm::distance(points.back(), to), 1e-4f);
    const float mid = DistanceToLine(points[4], from, to);
    EXPECT_GT(mid, wider);
    wider = mid;
    for (const glm::vec3& point : points) {
      EXPECT_LE(DistanceToLine(point, from, to), mid + 1e-4f);
      EXPECT_EQ(point.z, 0.0f);
    }
    EXPECT_LE(DrawnLength(points), length + 1e-4f);
  }
  // Half slack or more reads as slack at a glance: a tenth of the tether's length off the line.
  EXPECT_GT(wider, 0.1f * length);
}

TEST(TetherTest, BothEndsTogetherGiveOnePointNotNaN) {
  Player::Tether tether;
  for (const glm::vec3& point : tether.Points({3.0f, 3.0f, 0.0f}, {3.0f, 3.0f, 0.0f}, 5.0f))
    EXPECT_EQ(point, glm::vec3(3.0f, 3.0f, 0.0f));
}

}  // namespace
