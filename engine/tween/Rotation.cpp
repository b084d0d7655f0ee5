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

glm::quat FromEuler(const glm::vec3& degrees) {
  const glm::vec3 radians = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(radians.x, glm::vec3(1.f, 0.f, 0.f));
  const glm::quat qy = glm::angleAxis(radians.y, glm::vec3(0.f, 1.f, 0.f));
  const glm::quat qz = glm::angleAxis(radians.z, glm::vec3(0.f, 0.f, 1.f));
  return qy * qx * qz;
}

glm::vec3 ToEuler(const glm::quat& rotation) {
  // m = Ry * Rx * Rz; glm indexes m[column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  const float x = std::asin(sinX);
  if (std::abs(sinX) > 0.99999f) {
    return glm::degrees(glm::vec3(x, std::atan2(-m[0][2], m[0][0]), 0.f));
  }
  return glm::degrees(glm::vec3(x, std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])));
}

float AngleBetween(const glm::quat& from, const glm::quat& to) {
  const float cosHalf = std::min(std::abs(glm::dot(glm::normalize(from), glm::normalize(to))), 1.f);
  return glm::degrees(2.f * std::acos(cosHalf));
}

glm::quat LookRotation(const glm::vec3& direction) {
  if (glm::length(direction) <= 0.f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up = kWorldUp;
  if (glm::length(glm::cross(up, forward)) < 1e-6f) {
    up = glm::vec3(0.f, 0.f, forward.y > 0.f ? -1.f : 1.f);
  }
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  const glm::vec3 trueUp = glm::cross(forward, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

}  // namespace engine
