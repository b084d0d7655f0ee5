/*
 * Quaternion helpers that treat q and -q as one rotation and build a facing rotation from three
 * perpendicular axes.
 */
#include "engine/tween/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

constexpr glm::vec3 kWorldUp{0.f, 1.f, 0.f};

}  // namespace

glm::quat SlerpShortest(const glm::quat& from, const glm::quat& to, float t) {
  const glm::quat end = glm::dot(from, to) < 0.f ? -to : to;
  return glm::normalize(glm::slerp(from, end, t));
}

float AngleBetween(const glm::quat& from, const glm::quat& to) {
  // The absolute value makes q and -q count as equal, and the min stops rounding just above 1 from
  // making acos return NaN.
  const float cosHalf = std::min(std::abs(glm::dot(glm::normalize(from), glm::normalize(to))), 1.f);
  return glm::degrees(2.f * std::acos(cosHalf));
}

glm::quat LookRotation(const glm::vec3& direction) {
  if (glm::length(direction) <= 0.f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up = kWorldUp;
  // Nearly parallel to world up, the cross product is close to zero and gives no usable right
  // axis, so another up is chosen.
  if (glm::length(glm::cross(up, forward)) < 1e-6f) {
    up = glm::vec3(0.f, 0.f, forward.y > 0.f ? -1.f : 1.f);
  }
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  const glm::vec3 trueUp = glm::cross(forward, right);
  // The columns are where local x, y and z end up, so a direction of +z gives the identity.
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

}  // namespace engine
