#pragma once
// The title state: shows the title screen and turns its start and credits buttons into switches
// to the opening and the credits.

#include <string>

#include "framework/AbstractGameState.h"

namespace GameState {

class Intro : public AbstractGameState {
 public:
  engine::Routine OnEnter() override;
  void Tick(float delta) override;
  engine::Routine OnExit() override;

 private:
  void OnClickEvent(const std::string& type);
};

}  // namespace GameState
