#pragma once
// Steering as a person does it with two thumbs: turn with one half of the screen until the aim
// lies close ahead, then push with both. Pure functions of what can be seen, so tests drive them.

#include <vector>

#include <glm/vec2.hpp>

namespace Autopilot {

enum class Stick { None, Left, Right, Forward };

// The astronaut as seen over two frames.
struct Motion {
  glm::vec2 Position{0.0f};
  glm::vec2 Velocity{0.0f};
  glm::vec2 Heading{0.0f, 1.0f};  // its up axis, unit length
  float Spin = 0.0f;              // radians per second, counter-clockwise positive
};

// Aims the push at the velocity wanted toward the target minus the velocity there is, so a drift
// past the target turns into braking and turning back rather than circling.
Stick SteerToward(const Motion& motion, glm::vec2 target);

struct Obstacle {
  glm::vec2 Centre{0.0f};
  float Radius = 0.0f;  // clearance wanted around its centre
};

// The point to fly at on the way to `target`: the target itself, or a point beside the nearest
// obstacle that stands on the straight way there.
glm::vec2 DetourAround(glm::vec2 from, glm::vec2 target, const std::vector<Obstacle>& obstacles);

}  // namespace Autopilot
