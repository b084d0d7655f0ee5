/*
 * Splits rotations into an angle about z and a remaining tilt, then joins them again. PlanarAngle
 * reads the angle, TiltOf takes it out, and WithPlanarAngle puts an angle back onto the tilt.
 */
#include "engine/physics/PlanarRotation.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"

namespace engine {
namespace {

bool SameRotation(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - 1e-6f;
}

TEST(PlanarRotation, ReplacesTheAngleAboutZAndKeepsTheTilt) {
  const glm::vec3 cases[] = {{0, 0, 0}, {20, 30, 45}, {-40, 10, 170}, {5, 90, 300}, {0, 0, 270}};
  for (const glm::vec3& euler : cases) {
    SCOPED_TRACE(euler.x + euler.y * 1000 + euler.z * 1e6f);
    const glm::quat rotation = EulerToQuat(euler);
    const float angle = PlanarAngle(rotation);
    // The remainder drops whole turns, so -60 degrees would count as equal to 300.
    EXPECT_NEAR(std::remainder(angle - glm::radians(euler.z), glm::two_pi<float>()), 0.0f, 1e-4f);
    const glm::quat tilt = TiltOf(rotation, angle);
    EXPECT_TRUE(SameRotation(WithPlanarAngle(tilt, angle), rotation));
    // A new angle must replace the old one and leave x and y as they were.
    EXPECT_TRUE(SameRotation(WithPlanarAngle(tilt, glm::radians(77.0f)),
                             EulerToQuat({euler.x, euler.y, 77.0f})));
  }
}

TEST(PlanarRotation, ASteepTiltStillRoundTrips) {
  // At 90 degrees about x, z folds into y; the split must still give back the same rotation.
  const glm::quat rotation = EulerToQuat({90, 0, 40});
  const float angle = PlanarAngle(rotation);
  EXPECT_TRUE(SameRotation(WithPlanarAngle(TiltOf(rotation, angle), angle), rotation));
}

}  // namespace
}  // namespace engine
