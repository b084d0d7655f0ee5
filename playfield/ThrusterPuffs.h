#pragma once
// The astronaut's thruster puffs, kept for use again. A puff shows for its lifetime, is then
// hidden by the scene and waits below the astronaut for the next thrust: building one from its
// template costs far more than bringing a finished one back. The astronaut owns them as
// children, so they go with it; this list only refers to them.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Player {

class ThrusterPuffs {
 public:
  explicit ThrusterPuffs(std::string templatePath) : _templatePath(std::move(templatePath)) {}

  // A puff at this pose below `owner`, shown for `lifetime` seconds: a finished one when there
  // is one, else a new level object from the template.
  engine::GameObject& Show(engine::GameObject& owner, const glm::vec3& localPosition,
                           const glm::vec3& localEulerDegrees, float lifetime);

 private:
  engine::GameObject* TakeFinished(const engine::GameObject& owner);
  void DropDestroyed();

  std::string _templatePath;
  // In the order they were last shown, round from `_oldest`.
  std::vector<engine::Ref<engine::GameObject>> _puffs;
  std::size_t _oldest = 0;
};

}  // namespace Player
