#pragma once
// The abstract base of every astronaut: the main player and the crew members.

#include "engine/core/Component.h"

namespace Player {

class AbstractPlayer : public engine::Component {
 public:
  virtual engine::Routine OnEnter() = 0;
  virtual engine::Routine OnExit() = 0;
  virtual void Tick(float delta) = 0;
  virtual void Move() = 0;
};

}  // namespace Player
