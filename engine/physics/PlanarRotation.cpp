#include "engine/physics/PlanarRotation.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
const glm::vec3 kZAxis(0.0f, 0.0f, 1.0f);
}  // namespace

float PlanarAngle(const glm::quat& rotation) {
  // Taken from the Euler decomposition so the body's angle and the transform's z angle agree,
  // also where the tilt is steep enough to fold z into y.
  return glm::radians(QuatToEuler(rotation).z);
}

glm::quat TiltOf(const glm::quat& rotation, float planarAngle) {
  return glm::normalize(rotation * glm::angleAxis(-planarAngle, kZAxis));
}

glm::quat WithPlanarAngle(const glm::quat& tilt, float planarAngle) {
  return glm::normalize(tilt * glm::angleAxis(planarAngle, kZAxis));
}

}  // namespace engine
