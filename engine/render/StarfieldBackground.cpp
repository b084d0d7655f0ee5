/*
 * Keeps a star sky for a game object and submits it as points, moved by camera parallax and drift.
 * OnCreate registers it with the render system and builds the stars, OnFrame advances the drift,
 * and Draw combines both movements into one shift. Seed, count, depths and pixel sizes reach the
 * stars through Rebuild, while brightness and parallax are read at each draw.
 */
#include "engine/render/StarfieldBackground.h"

#include <stdexcept>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void StarfieldBackground::DescribeFields(FieldList& fields) {
  fields.Add("seed", Seed);
  fields.Add("count", Settings.Count);
  fields.Add("nearDepth", Settings.NearDepth);
  fields.Add("farDepth", Settings.FarDepth);
  fields.Add("tileSize", Settings.TileSize);
  fields.Add("minPixelSize", Settings.MinPixelSize);
  fields.Add("maxPixelSize", Settings.MaxPixelSize);
  fields.Add("brightness", Brightness);
  fields.Add("parallax", Settings.Parallax);
  fields.Add("drift", Drift);
  fields.Add("drifting", Drifting);
}

void StarfieldBackground::OnCreate() {
  if (RenderSystem* system = GetRuntime().Find<RenderSystem>())
    system->Starfields().Add(*this, _drawSlot);
  // Rethrown as the same type, with the object's path added so that the bad settings can be
  // located.
  try {
    Rebuild();
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument("\"Starfield\" on " + GetGameObject().Path() + ": " + e.what());
  }
}

void StarfieldBackground::OnDestroy() {
  if (RenderSystem* system = GetRuntime().Find<RenderSystem>())
    system->Starfields().Remove(_drawSlot);
}

void StarfieldBackground::Rebuild() {
  // Built aside first: if the settings are rejected, the previous stars remain.
  Starfield built(Seed, Settings);
  _stars = std::move(built);
}

void StarfieldBackground::OnFrame(float delta) {
  // Wrapped within a tile: the sky repeats there, and a long drift keeps its float precision.
  if (Drifting) _drifted = glm::mod(_drifted + Drift * delta, glm::vec2(Settings.TileSize));
}

glm::vec2 StarfieldBackground::Shift(glm::vec3 cameraPosition) const {
  return glm::vec2(cameraPosition) * Settings.Parallax + _drifted;
}

void StarfieldBackground::Draw(Renderer& renderer, glm::vec3 cameraPosition) const {
  if (!_stars) return;
  // White leaves the star's hue alone; only its alpha is scaled.
  const glm::vec4 glow(1.0f, 1.0f, 1.0f, Brightness);
  const glm::vec2 shift = Shift(cameraPosition);
  if (shift == glm::vec2(0.0f)) {
    for (const Starfield::Star& star : _stars->Stars())
      renderer.SubmitPoint(star.Position, star.PixelSize, star.Color * glow);
    return;
  }
  for (const Starfield::Star& star : _stars->Stars())
    renderer.SubmitPoint(_stars->PlaceShifted(star, shift), star.PixelSize, star.Color * glow);
}

}  // namespace engine
