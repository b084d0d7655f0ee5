#pragma once
// The opening state: puts up the opening screen and the opening's scene template (which plays the
// cutscene by itself), holds the camera at a fixed shot, and leaves for play when the cutscene
// asks or the screen's start button is pressed.

#include <string>

#include <glm/vec3.hpp>

#include "framework/AbstractGameState.h"

namespace GameState {

class Display : public AbstractGameState {
 public:
  static constexpr glm::vec3 SHOT_POSITION{215.0f, 103.0f, -33.0f};
  static constexpr glm::vec3 SHOT_EULER{28.461f, -55.55f, -2.115f};
  static constexpr float SHOT_FOV = 11.0f;
  static constexpr float PLAY_FOV = 60.0f;

  engine::Routine OnEnter() override;
  engine::Routine OnExit() override;
  // The state has no timeline of its own; the screen is not ticked either.
  void Tick(float delta) override;

 private:
  void OnClickEvent(const std::string& type);
};

}  // namespace GameState
