#include "screens/ArrowPlacement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace Voidrift::UI {

namespace {

constexpr float kReach = 1000.0f;
// Shorter offsets have no direction worth showing.
constexpr float kMinLength = 0.00001f;

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > kMinLength ? v / length : glm::vec3(0.0f);
}

// Unsigned angle between straight up and `v`, 0 for the zero vector.
float AngleFromUp(const glm::vec2& v) {
  const float length = glm::length(v);
  if (length < kMinLength) return 0.0f;
  const float cosine = std::clamp(v.y / length, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

}  // namespace

ArrowPlacement PlaceArrow(const glm::vec3& offset, const glm::vec2& half) {
  // Far enough out to reach the box's edge whichever way the offset goes.
  const float reach = std::max(kReach, half.x + half.y);
  glm::vec3 p = NormalisedOrZero(offset) * reach;
  p.x = std::clamp(p.x, -half.x, half.x);
  p.y = std::clamp(p.y, -half.y, half.y);
  // From the clamped position, so the arrow points out through itself from the centre.
  float angle = AngleFromUp({p.x, p.y});
  if (p.x > 0.0f) angle = -angle;
  return {p, angle};
}

ArrowPlacement PlaceArrowBeside(const glm::vec2& target, const glm::vec2& from, float gap) {
  const glm::vec2 along = target - from;
  const float length = glm::length(along);
  const glm::vec2 direction = length > kMinLength ? along / length : glm::vec2(0.0f, 1.0f);
  const glm::vec2 point = target - direction * gap;
  float angle = AngleFromUp(direction);
  if (direction.x > 0.0f) angle = -angle;
  return {glm::vec3(point, 0.0f), angle};
}

std::string DistanceLabel(const glm::vec3& offset, float reach) {
  // Play distances are far inside the int range; the clamp only keeps the conversion defined.
  constexpr float kIntLimit = 2147483520.0f;  // the largest float below 2^31
  const float gap = std::max(glm::length(offset) - reach, 0.0f);
  // Rounded up: a label reads 0 only once the shapes touch, never a little before.
  const float whole = std::isfinite(gap) ? std::min(std::ceil(gap), kIntLimit) : 0.0f;
  return std::to_string(static_cast<int>(whole)) + "m";
}

}  // namespace Voidrift::UI
