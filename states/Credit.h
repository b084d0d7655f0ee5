#pragma once
// The credits state: shows the credits screen and turns its main-menu button into the switch back
// to the title.

#include <string>

#include "framework/AbstractGameState.h"

namespace GameState {

class Credit : public AbstractGameState {
 public:
  engine::Routine OnEnter() override;
  void Tick(float delta) override;
  engine::Routine OnExit() override;

 private:
  void OnClickEvent(const std::string& type);
};

}  // namespace GameState
