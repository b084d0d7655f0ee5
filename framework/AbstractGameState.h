#pragma once
// Base component of the game states and the state machine's two static operations: the transit
// routine and the per-frame tick of the current state.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/IGameState.h"

namespace Voidrift::UI {
class AbstractUI;
}

namespace GameState {

class AbstractGameState : public engine::Component, public IGameState {
 public:
  // The current state, or nullptr before the first transit. It stays current (and callable)
  // until the transit replaces it, also after its scene object has been destroyed.
  static IGameState* CurState();

  // Runs the current state's exit to its end, makes `nextState` current and starts its enter.
  static engine::Routine Transit(AbstractGameState& nextState);
  static void UpdateState(float delta);

  void Tick(float delta) override;
  engine::Routine OnEnter() override;
  engine::Routine OnExit() override;

 protected:
  // The state's screen; absent until the state's enter routine sets it.
  engine::Ref<Voidrift::UI::AbstractUI> Ui;
};

}  // namespace GameState
