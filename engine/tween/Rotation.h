#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Quaternion helpers for the world's conventions. Euler angles (degrees, z first, then x, then y)
// are converted by EulerToQuat / QuatToEuler of the core transform, the one implementation of the
// convention. LookRotation turns local +z toward a direction with world up (0, 1, 0) as up.
// Plain glm formulas are used on the left-handed coordinates, so angleAxis(θ, +z) turns +x toward
// +y, counter-clockwise as the default camera sees it.

// Interpolates the short way round: q and -q are the same rotation, so the end is negated when
// the two lie in opposite hemispheres.
glm::quat SlerpShortest(const glm::quat& from, const glm::quat& to, float t);

// Angle in degrees of the smallest rotation that takes one orientation to the other, in [0, 180].
float AngleBetween(const glm::quat& from, const glm::quat& to);

// A direction straight up or down has no single answer; local up then points along -z or +z so
// that local +x stays on world +x. A zero direction gives the identity.
glm::quat LookRotation(const glm::vec3& direction);

}  // namespace engine
