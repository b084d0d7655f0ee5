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
  // What the happy ending shows, the ship from panel to panel with the crew and the warp beside
  // it: this far ahead of the shot, centred this far above its line, reaching this far up and
  // down.
  static constexpr float SUBJECT_DEPTH = 36.5f;
  static constexpr float SUBJECT_RISE = 1.6f;
  static constexpr float SUBJECT_REACH = 1.4f;

  struct Framing {
    glm::vec3 Position = POSITION;
    float Fov = FOV;
  };

  // The shot that shows the happy ending's subject inside the band of the screen from `top` to
  // `bottom` (fractions of its height from the top): the usual one where that already holds it,
  // else one lower and wider, so on a small screen the figures below do not cover the ship.
  // `opening`: how much wider up and down the screen's shape opens the view than FOV says (1 on
  // the reference shape or a wider one).
  static Framing Between(float top, float bottom, float opening = 1.0f);

  // Position, identity rotation and narrow view; following and the background are the states'.
  static void Apply(GameClient::CameraManager& rig) { Apply(rig, Framing{}); }
  static void Apply(GameClient::CameraManager& rig, const Framing& framing) {
    rig.SetPosition(framing.Position);
    rig.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rig.SetFov(framing.Fov);
  }

  static void ShowBackground(GameClient::CameraManager& rig, bool shown) {
    if (engine::GameObject* background = rig.Background.Get()) background->SetActive(shown);
  }
};

}  // namespace GameState
