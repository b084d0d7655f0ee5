#pragma once
// The abstract base of every astronaut: the main player and the crew members.

#include "engine/core/Component.h"
#include "framework/ILifecycle.h"

namespace Player {

// A component on the engine's side, driven by the play state on the game's (entered, ticked,
// exited); never by a frame hook of its own.
class AbstractPlayer : public engine::Component, public GameClient::ILifecycle {
 public:
  // Every astronaut has it; each one's moving is its Tick, so each leaves it empty.
  virtual void Move() = 0;
};

}  // namespace Player
