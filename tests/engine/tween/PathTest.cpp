/*
 * Checks that a path built from waypoints is measured by arc length, so that equal fractions cover
 * equal distances however unevenly the waypoints lie. Straight and Catmull-Rom paths are asked for
 * points and tangents by fraction or distance, and the curved ones are also checked through their
 * stored samples. Repeated waypoints, a single waypoint and refused input cover the cases without
 * a usable segment.
 */
#include "engine/tween/Path.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// Bounds the distance between the points, not each coordinate. A NaN fails too, since it never
// compares less.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

TEST(PathTest, StraightPathAdvancesByArcLengthAcrossUnevenSegments) {
  // 10 units along x, then 20 along y: a third of the way is the corner.
  const Path path({{0, 0, 0}, {10, 0, 0}, {10, 20, 0}}, PathKind::Linear);
  EXPECT_FLOAT_EQ(path.Length(), 30.f);
  const struct {
    float Fraction;
    glm::vec3 Point;
  } cases[] = {
      {0.f, {0, 0, 0}},   {1.f / 6.f, {5, 0, 0}}, {1.f / 3.f, {10, 0, 0}},
      {0.5f, {10, 5, 0}}, {1.f, {10, 20, 0}},     {1.5f, {10, 20, 0}},
  };
  // A fraction of 1/6 is 5 of the 30 units; 0.5 is 15, which is 5 past the corner. Beyond 1 the
  // path stays at its end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fraction);
    ExpectNear(path.PointAt(c.Fraction), c.Point);
  }
  ExpectNear(path.PointAtDistance(25.f), {10, 15, 0});
}

TEST(PathTest, TangentFollowsTheSegmentAhead) {
  const Path path({{0, 0, 0}, {10, 0, 0}, {10, 20, 0}}, PathKind::Linear);
  ExpectNear(path.TangentAt(0.f), {1, 0, 0});
  ExpectNear(path.TangentAt(0.2f), {1, 0, 0});
  ExpectNear(path.TangentAt(0.5f), {0, 1, 0});
  // Nothing lies ahead of the end, so the last segment's direction is kept.
  ExpectNear(path.TangentAt(1.f), {0, 1, 0});
}

TEST(PathTest, CatmullRomPassesThroughEveryWaypoint) {
  const std::vector<glm::vec3> waypoints{{0, 0, 0}, {4, 3, 0}, {8, -2, 1}, {12, 0, 0}};
  const Path path(waypoints, PathKind::CatmullRom, 10);
  const auto& samples = path.Samples();
  // Three segments of 10 samples plus the start point make 31. Fatal, because the loop below reads
  // up to index 30.
  ASSERT_EQ(samples.size(), 31u);
  for (std::size_t i = 0; i < waypoints.size(); ++i) ExpectNear(samples[i * 10], waypoints[i]);
  ExpectNear(path.PointAt(0.f), waypoints.front());
  ExpectNear(path.PointAt(1.f), waypoints.back());
}

// The formula below gives (5, -0.625) for the middle of the first segment. Reading it as sample 5
// relies on the default resolution being 10.
TEST(PathTest, CatmullRomCurvesBetweenWaypoints) {
  // Through the bend the curve leaves the straight segments, so it is longer than the polyline
  // and its midpoint between the first two waypoints is off the chord.
  const Path curve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, PathKind::CatmullRom);
  EXPECT_GT(curve.Length(), 20.f);
  EXPECT_LT(curve.Length(), 22.f);
  // Uniform spline, start point repeated: P(0.5) = (-p0 + 9 p1 + 9 p2 - p3) / 16 with p0 = p1.
  ExpectNear(curve.Samples()[5], glm::vec3(80.f, -10.f, 0.f) / 16.f);
}

TEST(PathTest, PathOfOnePointOrRepeatedPointsStaysOnItsRoute) {
  const Path single({{3, 4, 5}}, PathKind::CatmullRom);
  EXPECT_FLOAT_EQ(single.Length(), 0.f);
  ExpectNear(single.PointAt(0.7f), {3, 4, 5});
  // A path without length has no direction; it gives exactly zero, not the NaN of a normalised
  // zero vector.
  EXPECT_EQ(single.TangentAt(0.5f), glm::vec3(0.f));

  const Path repeated({{0, 0, 0}, {0, 0, 0}, {0, 6, 0}, {0, 6, 0}}, PathKind::CatmullRom);
  EXPECT_NEAR(repeated.Length(), 6.f, 1e-4f);
  // The plain spline formula would dip behind the start: the first pair has neighbours 0, 0, 0, 6,
  // which gives -6 / 16 = -0.375 at its middle. Any such detour would also push the length above
  // 6.
  for (const glm::vec3& sample : repeated.Samples()) EXPECT_GE(sample.y, 0.f);
  ExpectNear(repeated.PointAt(0.5f), {0, 3, 0});
  // The first and last segments have no length, so the tangent at either end must come from the
  // one that has.
  ExpectNear(repeated.TangentAt(0.f), {0, 1, 0});
  ExpectNear(repeated.TangentAt(1.f), {0, 1, 0});
}

TEST(PathTest, RejectsNoWaypointsAndNoResolution) {
  EXPECT_THROW(Path({}, PathKind::Linear), std::invalid_argument);
  EXPECT_THROW(Path({{0, 0, 0}, {1, 0, 0}}, PathKind::Linear, 0), std::invalid_argument);
}

}  // namespace
}  // namespace engine
