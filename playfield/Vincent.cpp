/*
 * Each method hands straight on to one helper; the only value supplied here is the unit type given
 * to EnterPlay.
 */
#include "playfield/Vincent.h"

namespace Player {

engine::Routine Vincent::OnEnter() {
  return EnterPlay(GameClient::EUnitType::Vincent);
}

engine::Routine Vincent::OnExit() {
  return ExitPlay();
}

void Vincent::Tick(float delta) {
  TickSteps(delta);
}

void Vincent::ArriveDone() {
  ArriveSteps();
}

void Vincent::Init() {
  MeasureStart();
}

void Vincent::InitDialogueEvent() {
  BuildDialogueGroups();
}

}  // namespace Player
