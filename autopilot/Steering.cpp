#include "autopilot/Steering.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace Autopilot {

namespace {

// A little over the top speed the thrust reaches against the drag, so an aligned push never stops.
constexpr float kCruiseSpeed = 7.0f;
// The push is given only when the aim lies this close to the heading (radians).
constexpr float kPushCone = 0.17f;
// Turning stops this early: angular drag lets the spin run on for about this long (seconds).
constexpr float kSpinRunOn = 0.1f;
constexpr float kTurnDeadZone = 0.04f;
// Obstacles further ahead than this are left for later.
constexpr float kLookAhead = 15.0f;

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

float SignedAngle(glm::vec2 from, glm::vec2 to) {
  return std::atan2(Cross(from, to), glm::dot(from, to));
}

}  // namespace

Stick SteerToward(const Motion& motion, glm::vec2 target) {
  const glm::vec2 toTarget = target - motion.Position;
  const float distance = glm::length(toTarget);
  if (distance < 1e-4f) return Stick::None;
  glm::vec2 aim = toTarget / distance * kCruiseSpeed - motion.Velocity;
  if (glm::length(aim) < 0.3f) aim = toTarget;
  const float error = SignedAngle(motion.Heading, aim);
  const float settled = error - motion.Spin * kSpinRunOn;
  if (std::fabs(error) < kPushCone && std::fabs(settled) < 2.0f * kPushCone) return Stick::Forward;
  if (settled > kTurnDeadZone) return Stick::Left;
  if (settled < -kTurnDeadZone) return Stick::Right;
  return Stick::None;
}

glm::vec2 DetourAround(glm::vec2 from, glm::vec2 target, const std::vector<Obstacle>& obstacles) {
  const glm::vec2 way = target - from;
  const float length = glm::length(way);
  if (length < 1e-4f) return target;
  const glm::vec2 along = way / length;
  const glm::vec2 leftNormal{-along.y, along.x};
  const Obstacle* nearest = nullptr;
  float nearestAhead = std::numeric_limits<float>::max();
  for (const Obstacle& obstacle : obstacles) {
    // An obstacle beside the target itself cannot be flown around.
    if (glm::length(target - obstacle.Centre) < obstacle.Radius) continue;
    const glm::vec2 offset = obstacle.Centre - from;
    const float ahead = glm::dot(offset, along);
    // One abeam still counts: drift can carry the astronaut into it while passing.
    if (ahead <= -obstacle.Radius || ahead > std::min(length, kLookAhead)) continue;
    if (std::fabs(glm::dot(offset, leftNormal)) >= obstacle.Radius) continue;
    if (ahead < nearestAhead) {
      nearestAhead = ahead;
      nearest = &obstacle;
    }
  }
  if (!nearest) return target;
  // Pass on the side of the way the obstacle's centre is not on.
  const float side = glm::dot(nearest->Centre - from, leftNormal) >= 0.0f ? -1.0f : 1.0f;
  return nearest->Centre + leftNormal * side * nearest->Radius * 1.2f;
}

}  // namespace Autopilot
