#pragma once
// The bad result: the ending's scene (the lone astronaut drifts away) under the result screen.
// The camera keeps play's last view until the screen has entered, then takes the fixed shot. The
// ending asks for the credits; the screen's button goes to the title. Leaving gives back
// following and the background but keeps the narrow view.

#include "framework/AbstractGameState.h"

namespace GameState {

class DenialResult : public AbstractGameState {
 public:
  engine::Routine OnEnter() override;
  engine::Routine OnExit() override;
  // The screen is not ticked.
  void Tick(float delta) override;
};

}  // namespace GameState
