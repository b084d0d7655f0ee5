#pragma once
// The happy result: the ending's scene (the crew boards and the ship warps away) under the result
// screen, seen from a fixed shot set at once. The ending asks for the credits; the screen's
// button goes to the title. Leaving gives back following and the play view but keeps the
// background hidden.

#include "framework/AbstractGameState.h"

namespace GameState {

class AffirmationResult : public AbstractGameState {
 public:
  engine::Routine OnEnter() override;
  engine::Routine OnExit() override;
  // Ticks the screen, when there is one.
  void Tick(float delta) override;
};

}  // namespace GameState
