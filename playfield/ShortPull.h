#pragma once
// The short pull that makes a near miss a catch: a crew member still out in the field drifts
// toward an astronaut free to take it, and an astronaut towing a member home is drawn to the
// command module, once within PULL_REACH of its centre. Weak against the astronaut's own thrust:
// a pass at full speed is not turned into a catch, the player still has to aim.

#include <glm/vec3.hpp>

namespace Player {

class ShortPull {
 public:
  // Centre to centre; the catch itself is at 2.2 (the astronaut's 0.6 and the member's or the
  // module's 1.6).
  static constexpr float PULL_REACH = 5.0f;
  // Over the reach's outer unit the pull grows from nothing, so it starts without a jolt.
  static constexpr float FADE_IN = 1.0f;
  // Units per second squared (a third of the astronaut's thrust), and the drag on a member's
  // drift: it drifts at most 1 unit a second.
  static constexpr float ACCELERATION = 2.5f;
  static constexpr float DRAG = 2.5f;
  static constexpr float STILL = 0.001f;

  // The pull on what stands at `from` toward `toward`, in the plane of play; none out of reach.
  static glm::vec3 Acceleration(const glm::vec3& from, const glm::vec3& toward);

  // One physics step of a member's drift: its move toward `astronaut` from `member`; nothing
  // pulls when `pulling` is false, and the drift left over dies away.
  glm::vec3 Step(const glm::vec3& member, const glm::vec3& astronaut, bool pulling, float delta);
  // Caught, thrown or home: the drift is over at once.
  void Stop() { _velocity = glm::vec3(0.0f); }

 private:
  glm::vec3 _velocity{0.0f};
};

}  // namespace Player
