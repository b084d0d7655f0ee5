/*
 * Runs the inherited crew steps under Ann's unit type, then sorts the built dialogue groups by
 * threshold.
 */
#include "playfield/Ann.h"

#include <algorithm>

namespace Player {

engine::Routine Ann::OnEnter() {
  return EnterPlay(GameClient::EUnitType::Ann);
}

engine::Routine Ann::OnExit() {
  return ExitPlay();
}

void Ann::Tick(float delta) {
  TickSteps(delta);
}

void Ann::ArriveDone() {
  ArriveSteps();
}

void Ann::Init() {
  MeasureStart();
}

void Ann::InitDialogueEvent() {
  BuildDialogueGroups();
  // Groups with equal thresholds keep their built order: 30, 50, 30 becomes 50, 30, 30 here and
  // 30, 30, 50 below.
  std::stable_sort(ApprochDialogue.begin(), ApprochDialogue.end(), LargerThresholdFirst);
  std::stable_sort(ReturnDialogue.begin(), ReturnDialogue.end(), SmallerThresholdFirst);
}

bool Ann::LargerThresholdFirst(const DialogueGroup& a, const DialogueGroup& b) {
  return a.first > b.first;
}

bool Ann::SmallerThresholdFirst(const DialogueGroup& a, const DialogueGroup& b) {
  return a.first < b.first;
}

}  // namespace Player
