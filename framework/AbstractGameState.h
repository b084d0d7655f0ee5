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

  // Ends what the current state still runs (an enter cut short), runs its exit to its end, makes
  // `nextState` current and starts its enter on it. A state's enter and the routines it starts
  // on the state end where its exit begins, or with the state; the exit runs on the client, since
  // it outlives the state's object.
  static engine::Routine Transit(AbstractGameState& nextState);
  static void UpdateState(float delta);

  void Tick(float delta) override;
  engine::Routine OnEnter() override;
  engine::Routine OnExit() override;

 protected:
  // A part's enter (a screen, a spawner) runs on the part, so that it ends with the part.
  static engine::RoutineHandle EnterPart(engine::Component& part, engine::Routine enter);
  // A part's exit, once whatever the part still runs (an enter cut short) has ended.
  static engine::RoutineHandle ExitPart(engine::Component& part, engine::Routine exit);

  // The state's screen; absent until the state's enter routine sets it.
  engine::Ref<Voidrift::UI::AbstractUI> Ui;
};

}  // namespace GameState
