#pragma once
// Outward directions that cover the circle once: `count` steps of about `Step` degrees from a
// random start, each step off by up to `Jitter`. Used to throw the crew out and to scatter the
// ship's parts.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Random;
}

struct SpreadRule {
  float Step = 0.0f;
  float Jitter = 0.0f;
};

inline constexpr SpreadRule CREW_SPREAD{120.0f, 20.0f};
inline constexpr SpreadRule SHIP_PART_SPREAD{36.0f, 10.0f};

// Angles in degrees, not wrapped into [0, 360). Draws the start in [0, Step], then one jitter in
// [-Jitter, Jitter] per further angle, in order. No angle and no draw for a count of 0 or less.
std::vector<float> DrawSpreadAngles(engine::Random& random, int count, SpreadRule rule);

// The unit vector (cos a, sin a, 0) of an angle in degrees.
glm::vec3 SpreadDirection(float degrees);
