/*
 * Checks Euler conversion, shortest-way interpolation and look rotations, mostly by turning unit
 * vectors and seeing where they land. A quaternion and its negative are the same rotation, so
 * results are compared as turned vectors or as the angle between them, not by components. Angles
 * are in degrees, forward is +z and up is +y.
 */
#include "engine/tween/Rotation.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The round trip also passes angle triples here, with the tolerance widened to a hundredth of a
// degree.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

TEST(RotationTest, PositiveTurnAboutZTakesXTowardY) {
  ExpectNear(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(RotationTest, EulerAppliesZThenXThenY) {
  // z 90 takes +x to +y, x 90 then takes +y to +z, y 90 then takes +z to +x.
  ExpectNear(EulerToQuat({90, 90, 90}) * glm::vec3(1, 0, 0), {1, 0, 0});
  // z 90 takes +y to -x, x 90 leaves it, y 90 takes -x to +z.
  ExpectNear(EulerToQuat({90, 90, 90}) * glm::vec3(0, 1, 0), {0, 0, 1});
}

// The core gives angles in [0, 360), so the round trip is checked as a rotation and, with the
// angles wrapped, as numbers.
TEST(RotationTest, EulerRoundTrips) {
  // Every x lies within 90 degrees either way. Beyond that the same rotation has a second triple
  // with x inside the range, and the numbers could not be compared.
  const glm::vec3 cases[] = {{64.8f, -2.2f, -155.f}, {-30, 120, 45}, {0, -179, 10}, {89, 5, -5}};
  for (const glm::vec3& euler : cases) {
    SCOPED_TRACE(euler.y);
    const glm::quat rotation = EulerToQuat(euler);
    const glm::vec3 back = QuatToEuler(rotation);
    EXPECT_LT(AngleBetween(EulerToQuat(back), rotation), 1e-2f);
    // Wrapping makes equal angles equal numbers: -155 becomes 205 on both sides.
    ExpectNear(glm::mod(back, 360.f), glm::mod(euler, 360.f), 1e-2f);
  }
}

// With x at 90, y and z turn about the same line, so y 30 and z 20 act as a single turn of 10 and
// cannot be told apart. Only x is compared as a number; two turned axes are enough to fix the
// rotation.
TEST(RotationTest, EulerAtGimbalLockStillGivesTheSameRotation) {
  const glm::quat rotation = EulerToQuat({90, 30, 20});
  const glm::quat rebuilt = EulerToQuat(QuatToEuler(rotation));
  ExpectNear(rebuilt * glm::vec3(1, 0, 0), rotation * glm::vec3(1, 0, 0));
  ExpectNear(rebuilt * glm::vec3(0, 1, 0), rotation * glm::vec3(0, 1, 0));
  EXPECT_NEAR(QuatToEuler(rotation).x, 90.f, 1e-2f);
}

TEST(RotationTest, ShortestWayFrom170To190GoesThrough180) {
  const glm::quat from = EulerToQuat({0, 0, 170});
  const glm::quat to = EulerToQuat({0, 0, -170});
  const glm::quat middle = SlerpShortest(from, to, 0.5f);
  ExpectNear(middle * glm::vec3(1, 0, 0), {-1, 0, 0});
  // The short way is 20 degrees, so the middle is 10 from the start; the long way would put it 170
  // away.
  EXPECT_NEAR(AngleBetween(from, middle), 10.f, 1e-2f);
}

TEST(RotationTest, ShortestWayHandlesOppositeQuaternionSigns) {
  const glm::quat from = EulerToQuat({0, 0, 10});
  // Negation leaves the rotation alone but makes the dot product with the start negative, which
  // would send an uncorrected slerp the long way round.
  const glm::quat to = -EulerToQuat({0, 0, 30});
  EXPECT_NEAR(AngleBetween(from, SlerpShortest(from, to, 0.5f)), 10.f, 1e-2f);
  ExpectNear(SlerpShortest(from, to, 0.5f) * glm::vec3(1, 0, 0),
             EulerToQuat({0, 0, 20}) * glm::vec3(1, 0, 0));
}

TEST(RotationTest, LookRotationTurnsForwardTowardDirectionKeepingWorldUp) {
  // Lengths vary on purpose: the direction need not be normalised.
  const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, -1}, {2, 3, 0}, {0, 0, -4}};
  for (const glm::vec3& direction : directions) {
    SCOPED_TRACE(direction.x);
    const glm::quat rotation = LookRotation(direction);
    ExpectNear(rotation * glm::vec3(0, 0, 1), glm::normalize(direction));
    // Local right stays level: no roll.
    EXPECT_NEAR((rotation * glm::vec3(1, 0, 0)).y, 0.f, 1e-4f);
    // A level right axis alone would also allow an upside-down result.
    EXPECT_GT((rotation * glm::vec3(0, 1, 0)).y, 0.f);
  }
}

TEST(RotationTest, LookRotationStraightUpOrDownKeepsRightOnX) {
  // Looking along world up leaves the level right axis undetermined, so it is pinned to +x both
  // ways.
  for (const float sign : {1.f, -1.f}) {
    const glm::quat rotation = LookRotation({0, sign * 5.f, 0});
    ExpectNear(rotation * glm::vec3(0, 0, 1), {0, sign, 0});
    ExpectNear(rotation * glm::vec3(1, 0, 0), {1, 0, 0});
  }
  // A zero direction gives no heading and yields the identity.
  EXPECT_LT(AngleBetween(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)), 1e-3f);
}

}  // namespace
}  // namespace engine
