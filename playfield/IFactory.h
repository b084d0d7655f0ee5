#pragma once
// The spawner interface: the in-game state enters, ticks and exits each spawner, asks it for
// one new object at a time and has it let go of the objects left far behind.

#include <glm/vec3.hpp>

#include "framework/ILifecycle.h"

namespace Factory {

class IFactory : public GameClient::ILifecycle {
 public:
  // Creates one object at `position` (world space).
  virtual void Generate(const glm::vec3& position) = 0;
  // Destroys the objects made here that are `distance` or more from `centre` and takes them off
  // the list, along with any already gone.
  virtual void ReleaseFarFrom(const glm::vec3& centre, float distance) = 0;
};

}  // namespace Factory
