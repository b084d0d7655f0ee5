#pragma once
// The credits state: shows the credits and turns its main-menu button into the switch back to
// the title.

#include "states/MenuState.h"

namespace GameState {

class Credit : public MenuState {
 private:
  const std::string& ScreenPath() const override;
  void OnClickEvent(const std::string& type) override;
};

}  // namespace GameState
