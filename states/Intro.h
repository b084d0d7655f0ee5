#pragma once
// The title state: shows the title screen and turns its start and credits buttons into switches
// to the opening and the credits; its daily button starts the opening of today's daily run.

#include "states/MenuState.h"

namespace GameState {

class Intro : public MenuState {
 private:
  const std::string& ScreenPath() const override;
  void OnClickEvent(const std::string& type) override;
};

}  // namespace GameState
