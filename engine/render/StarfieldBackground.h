#pragma once
// The sky behind everything: a seeded starfield drawn before the scene and seen from the camera's
// rotation. With no parallax the stars stay put however far the camera travels, as if infinitely
// far; a layer with parallax slides against the camera's travel, so motion reads on screen, and
// one with a drift slides slowly by itself while drifting is on (menus, cutscenes).
//   {"type": "Starfield", "seed": 7, "count": 1500, "brightness": 1, "parallax": 8,
//    "drift": [-3, 1]}

#include <cstddef>
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Starfield.h"

namespace engine {

class StarfieldBackground : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  // Builds the stars from the fields; bad settings are reported in the log and draw nothing.
  void OnCreate() override;
  void OnDestroy() override;

  // Advances the drift.
  void OnFrame(float delta) override;

  // Submits the stars to a renderer whose frame is seen from the world origin, for a camera that
  // stands at `cameraPosition` in the world.
  void Draw(Renderer& renderer, glm::vec3 cameraPosition) const;
  // How far the layer has slid in x and y for that camera: parallax and drift together.
  glm::vec2 Shift(glm::vec3 cameraPosition) const;
  // Rebuilds the stars after the settings were changed by code. Throws std::invalid_argument for
  // bad settings, keeping the stars it had.
  void Rebuild();

  std::uint64_t Seed = 0;
  StarfieldSettings Settings;
  float Brightness = 1.0f;  // scales every star's glow
  glm::vec2 Drift{0.0f};    // star units a second
  bool Drifting = true;     // the game turns the drift off while the camera follows play

 private:
  std::optional<Starfield> _stars;
  glm::vec2 _drifted{0.0f};
  std::size_t _drawSlot = DrawList<StarfieldBackground>::kAbsent;
};

}  // namespace engine
