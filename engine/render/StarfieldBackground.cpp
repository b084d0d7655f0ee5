#include "engine/render/StarfieldBackground.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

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
}

void StarfieldBackground::OnCreate() {
  if (RenderSystem* system = GetRuntime().Find<RenderSystem>())
    system->Starfields().Add(*this, _drawSlot);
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
  Starfield built(Seed, Settings);
  _stars = std::move(built);
}

void StarfieldBackground::Draw(Renderer& renderer) const {
  if (!_stars) return;
  const glm::vec4 glow(1.0f, 1.0f, 1.0f, Brightness);
  for (const Starfield::Star& star : _stars->Stars()) {
    renderer.SubmitPoint(star.Position, star.PixelSize, star.Color * glow);
  }
}

}  // namespace engine
