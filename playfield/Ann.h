#pragma once
// Crew member Ann: her approach groups play from the largest threshold down, her return groups
// from the smallest up, whatever their order in the file.

#include "playfield/AbstractRefugee.h"

namespace Player {

class Ann : public AbstractRefugee {
 public:
  engine::Routine OnEnter() override;
  engine::Routine OnExit() override;
  void Tick(float delta) override;
  void Move() override {}
  void ArriveDone() override;
  void Init() override;
  void InitDialogueEvent() override;

  static bool LargerThresholdFirst(const DialogueGroup& a, const DialogueGroup& b);
  static bool SmallerThresholdFirst(const DialogueGroup& a, const DialogueGroup& b);
};

}  // namespace Player
