/*
 * Passes each lifecycle call to the inherited crew steps, adding only the unit type; the dialogue
 * groups stay as built.
 */
#include "playfield/Alex.h"

namespace Player {

engine::Routine Alex::OnEnter() {
  return EnterPlay(GameClient::EUnitType::Alex);
}

engine::Routine Alex::OnExit() {
  return ExitPlay();
}

void Alex::Tick(float delta) {
  TickSteps(delta);
}

void Alex::ArriveDone() {
  ArriveSteps();
}

void Alex::Init() {
  MeasureStart();
}

void Alex::InitDialogueEvent() {
  BuildDialogueGroups();
}

}  // namespace Player
