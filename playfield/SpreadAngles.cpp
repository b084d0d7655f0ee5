/*
 * Draws random angles around a circle and turns an angle into a direction.
 */
#include "playfield/SpreadAngles.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Random.h"

std::vector<float> DrawSpreadAngles(engine::Random& random, int count, SpreadRule rule) {
  std::vector<float> angles;
  if (count <= 0) return angles;
  angles.reserve(static_cast<std::size_t>(count));
  angles.push_back(random.Range(0.0f, rule.Step));
  // Each angle builds on the last: start 50, step 120, jitters 10 and -20 give 50, 180, 280.
  for (int i = 1; i < count; ++i)
    angles.push_back(angles.back() + rule.Step + random.Range(-rule.Jitter, rule.Jitter));
  return angles;
}

glm::vec3 SpreadDirection(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::cos(radians), std::sin(radians), 0.0f};
}
