#pragma once
// A body's rotation split into the angle about z that the 2D physics owns and the tilt about
// x and y that it leaves alone: rotation = tilt * Rz(angle), as Euler angles apply z first.

#include <glm/gtc/quaternion.hpp>

namespace engine {

// The angle about z in radians, the same one the Euler angles report.
float PlanarAngle(const glm::quat& rotation);
// What remains of `rotation` once its turn of `planarAngle` about z is taken out.
glm::quat TiltOf(const glm::quat& rotation, float planarAngle);
// The rotation with that tilt, turned by `planarAngle` about z.
glm::quat WithPlanarAngle(const glm::quat& tilt, float planarAngle);

}  // namespace engine
