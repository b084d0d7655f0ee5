#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One live particle of an effect, in world space; drawn additively.
struct Particle {
  glm::vec3 Position{0.f};
  glm::vec3 Velocity{0.f};  // world units per second
  float Size = 0.f;         // diameter in world units
  glm::vec4 Color{1.f};     // this frame's colour along the effect's colour ramp
  float Age = 0.f;
  float Lifetime = 0.f;
};

}  // namespace engine
