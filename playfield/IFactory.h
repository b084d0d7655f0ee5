#pragma once
// The spawner interface: the in-game state enters, ticks and exits each spawner and asks it for
// one new object at a time.

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"

namespace Factory {

class IFactory {
 public:
  virtual ~IFactory() = default;
  virtual engine::Routine OnEnter() = 0;
  virtual void Tick(float delta) = 0;
  virtual engine::Routine OnExit() = 0;
  // Creates one object at `position` (world space).
  virtual void Generate(const glm::vec3& position) = 0;
};

}  // namespace Factory
