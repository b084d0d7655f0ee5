/*
 * Switches game states through the client: Transit finishes the old state's exit, replaces the
 * current state, then starts the new one's enter. Until the replacement, CurState and UpdateState
 * still reach the old state.
 */
#include "framework/AbstractGameState.h"

#include <memory>

#include "framework/GameClient.h"

namespace GameState {

IGameState* AbstractGameState::CurState() {
  GameClient::GameClient* client = GameClient::GameClient::Instance();
  return client ? client->CurrentState().get() : nullptr;
}

engine::Routine AbstractGameState::Transit(AbstractGameState& nextState) {
  GameClient::GameClient& client = GameClient::GameClient::Client();
  // Held for the whole exit: the old state is ticked, and its exit runs, after its destruction.
  if (std::shared_ptr<AbstractGameState> current = client.CurrentState()) {
    // Stopped first, so an unfinished enter cannot run alongside the exit.
    current->StopRoutines();
    engine::RoutineHandle exit = GameClient::GameClient::RequestStartCoroutine(current->OnExit());
    co_await exit;
  }
  client.MakeCurrent(nextState);
  // Started but not awaited, so Transit can end while the enter is still running; CurState already
  // gives the new state by then.
  nextState.StartRoutine(nextState.OnEnter());
}

engine::RoutineHandle AbstractGameState::EnterPart(engine::Component& part, engine::Routine enter) {
  return part.StartRoutine(std::move(enter));
}

engine::RoutineHandle AbstractGameState::ExitPart(engine::Component& part, engine::Routine exit) {
  // Must come before the start, or it would stop the exit as well.
  part.StopRoutines();
  return part.StartRoutine(std::move(exit));
}

void AbstractGameState::UpdateState(float delta) {
  if (IGameState* current = CurState()) current->Tick(delta);
}

void AbstractGameState::Tick(float delta) {
  (void)delta;
}

engine::Routine AbstractGameState::OnEnter() {
  co_await engine::NextFrame{};
}

engine::Routine AbstractGameState::OnExit() {
  co_await engine::NextFrame{};
}

}  // namespace GameState
