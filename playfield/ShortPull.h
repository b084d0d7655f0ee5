#pragma once
// The short pull of a crew member still out in the field: once the astronaut, free to take it,
// comes within PULL_REACH of its centre, the member drifts toward it under a soft force, so
// hovering a metre or two off the catch ends in one. Weak against the astronaut's own speed: a
// pass at full speed is not turned into a catch, the player still has to aim.

#include <glm/vec3.hpp>

namespace Player {

class ShortPull {
 public:
  // Centre to centre; the catch itself is at 2.2 (the astronaut's 0.6 and the member's 1.6).
  static constexpr float PULL_REACH = 5.0f;
  // Over the reach's outer unit the pull grows from nothing, so it starts without a jolt.
  static constexpr float FADE_IN = 1.0f;
  // Units per second squared, and the drag on the drift: at most 1 unit a second.
  static constexpr float ACCELERATION = 2.5f;
  static constexpr float DRAG = 2.5f;
  static constexpr float STILL = 0.001f;

  // One physics step: the member's move toward `astronaut` from `member`; nothing pulls when
  // `pulling` is false, and the drift left over dies away.
  glm::vec3 Step(const glm::vec3& member, const glm::vec3& astronaut, bool pulling, float delta);
  // Caught, thrown or home: the drift is over at once.
  void Stop() { _velocity = glm::vec3(0.0f); }
  const glm::vec3& Velocity() const { return _velocity; }

 private:
  glm::vec3 _velocity{0.0f};
};

}  // namespace Player
