/*
 * Turns the distance between two points into a pull and, in Step, builds that up against drag into
 * a drift. Step returns a displacement for the caller to apply, not a velocity.
 */
#include "playfield/ShortPull.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Player {

glm::vec3 ShortPull::Acceleration(const glm::vec3& from, const glm::vec3& toward) {
  const glm::vec3 offset(toward.x - from.x, toward.y - from.y, 0.0f);
  const float distance = glm::length(offset);
  if (distance < 0.00001f || distance >= PULL_REACH) return glm::vec3(0.0f);
  // At distance 4.5 the strength is 0.5; from 4 inward it is 1.
  const float strength = std::min(1.0f, (PULL_REACH - distance) / FADE_IN);
  return offset / distance * (ACCELERATION * strength);
}

glm::vec3 ShortPull::Step(const glm::vec3& member, const glm::vec3& astronaut, bool pulling,
                          float delta) {
  const glm::vec3 force = pulling ? Acceleration(member, astronaut) : glm::vec3(0.0f);
  _velocity += (force - _velocity * DRAG) * delta;
  // A drift too slow to see ends, rather than shrinking for ever.
  if (force == glm::vec3(0.0f) && glm::length(_velocity) < STILL) Stop();
  return _velocity * delta;
}

}  // namespace Player
