#pragma once
// The life of every state, screen, astronaut and spawner as its owner drives it: an entry
// routine, one tick a frame while it runs, an exit routine. Written once here; IGameState, IUi,
// IFactory and AbstractPlayer are this life and what each adds to it.

#include "engine/core/Routine.h"

namespace GameClient {

class ILifecycle {
 public:
  virtual ~ILifecycle() = default;
  virtual engine::Routine OnEnter() = 0;
  virtual void Tick(float delta) = 0;
  virtual engine::Routine OnExit() = 0;
};

}  // namespace GameClient
