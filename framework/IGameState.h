#pragma once
// What every game state does: build itself, run one frame, tear itself down.

#include "engine/core/Routine.h"

namespace GameState {

class IGameState {
 public:
  virtual ~IGameState() = default;
  virtual engine::Routine OnEnter() = 0;
  virtual void Tick(float delta) = 0;
  virtual engine::Routine OnExit() = 0;
};

}  // namespace GameState
