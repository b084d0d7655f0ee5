#pragma once
// The sky behind everything: a seeded starfield drawn before the scene and seen from the camera's
// rotation alone, so however far the camera travels the stars stay put, as if infinitely far.
//   {"type": "Starfield", "seed": 7, "count": 1500, "brightness": 1}

#include <cstddef>
#include <cstdint>
#include <optional>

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

  // Submits the stars to a renderer whose frame is seen from the world origin.
  void Draw(Renderer& renderer) const;
  // Rebuilds the stars after the settings were changed by code. Throws std::invalid_argument for
  // bad settings, keeping the stars it had.
  void Rebuild();

  std::uint64_t Seed = 0;
  StarfieldSettings Settings;
  float Brightness = 1.0f;  // scales every star's glow

 private:
  std::optional<Starfield> _stars;
  std::size_t _drawSlot = DrawList<StarfieldBackground>::kAbsent;
};

}  // namespace engine
