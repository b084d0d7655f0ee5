#pragma once
// The fixed camera shot both result states hold while their ending plays.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "framework/CameraManager.h"

namespace GameState {

// Framed so the ship and the crew by it stand between the heading and the figures and buttons
// below (a narrower shot put the crew behind them).
struct ResultShot {
  static constexpr glm::vec3 POSITION{195.8f, 97.8f, -26.4f};
  static constexpr float FOV = 16.0f;
  static constexpr float PLAY_FOV = 60.0f;

  // Position, identity rotation and narrow view; following and the background are the states'.
  static void Apply(GameClient::CameraManager& rig) {
    rig.SetPosition(POSITION);
    rig.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rig.SetFov(FOV);
  }

  static void ShowBackground(GameClient::CameraManager& rig, bool shown) {
    if (engine::GameObject* background = rig.Background.Get()) background->SetActive(shown);
  }
};

}  // namespace GameState
