#pragma once
// Crew member Alex: its dialogue groups play in the order of their distance keys in the file.

#include "playfield/AbstractRefugee.h"

namespace Player {

class Alex : public AbstractRefugee {
 public:
  engine::Routine OnEnter() override;
  engine::Routine OnExit() override;
  void Tick(float delta) override;
  void Move() override {}
  void ArriveDone() override;
  void Init() override;
  void InitDialogueEvent() override;
};

}  // namespace Player
