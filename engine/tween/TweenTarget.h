#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// What a tween acts on, kept abstract so that the tweens know nothing of scene objects: the binder
// decides whether position means world or local position. A tween uses only the accessors its
// kind needs; the runner refuses a target that lacks one of them.
struct TweenTarget {
  // False once the target is gone; the tween then ends without its completion callback. Left
  // empty, the target never goes.
  std::function<bool()> Alive;
  std::function<glm::vec3()> GetPosition;
  std::function<void(const glm::vec3&)> SetPosition;
  std::function<glm::quat()> GetRotation;
  std::function<void(const glm::quat&)> SetRotation;
};

}  // namespace engine
