#include "playfield/ShortPull.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Player {

glm::vec3 ShortPull::Step(const glm::vec3& member, const glm::vec3& astronaut, bool pulling,
                          float delta) {
  glm::vec3 force(0.0f);
  // In the plane of play only.
  const glm::vec3 offset(astronaut.x - member.x, astronaut.y - member.y, 0.0f);
  const float distance = glm::length(offset);
  if (pulling && distance > 0.00001f && distance < PULL_REACH) {
    const float strength = std::min(1.0f, (PULL_REACH - distance) / FADE_IN);
    force = offset / distance * (ACCELERATION * strength);
  }
  _velocity += (force - _velocity * DRAG) * delta;
  // A drift too slow to see ends, rather than shrinking for ever.
  if (force == glm::vec3(0.0f) && glm::length(_velocity) < STILL) Stop();
  return _velocity * delta;
}

}  // namespace Player
