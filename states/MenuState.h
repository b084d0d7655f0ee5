#pragma once
// The two plain menu states, title and credits: each shows its screen, forwards the screen's tick
// and turns the screen's command strings into state switches. They differ only in the screen and
// the commands they handle. Both give the camera its defaults, so the menus show the full sky.

#include <string>

#include "framework/AbstractGameState.h"

namespace GameState {

class MenuState : public AbstractGameState {
 public:
  engine::Routine OnEnter() override;
  void Tick(float delta) override;
  engine::Routine OnExit() override;

 protected:
  virtual const std::string& ScreenPath() const = 0;
  // Commands are compared exactly, case included; others are ignored.
  virtual void OnClickEvent(const std::string& type) = 0;
};

}  // namespace GameState
