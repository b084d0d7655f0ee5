/*
 * Scatters point stars from a seed through a slab of space and submits each at its nearest repeat.
 * The constructor checks the settings and then fixes every star once; later calls only read them.
 * Draw places the stars around the camera, while PlaceShifted serves a view from the origin in
 * which the layer slides instead. Both wrap x and y and leave the depth alone.
 */
#include "engine/render/Starfield.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/SeededRandom.h"

namespace engine {
namespace {

void Validate(const StarfieldSettings& s) {
  if (s.Count < 0) {
    throw std::invalid_argument("starfield: Count must not be negative, got " +
                                std::to_string(s.Count));
  }
  // Written as the negation of what must hold, so that NaN, which fails such comparisons, is
  // rejected too.
  if (!(s.NearDepth > 0.0f && s.NearDepth <= s.FarDepth)) {
    throw std::invalid_argument("starfield: depths must satisfy 0 < NearDepth <= FarDepth, got " +
                                std::to_string(s.NearDepth) + " and " + std::to_string(s.FarDepth));
  }
  if (!(s.TileSize > 0.0f)) {
    throw std::invalid_argument("starfield: TileSize must be positive, got " +
                                std::to_string(s.TileSize));
  }
  if (!std::isfinite(s.Parallax)) {
    throw std::invalid_argument("starfield: Parallax must be a finite number");
  }
  if (!(s.MinPixelSize > 0.0f && s.MinPixelSize <= s.MaxPixelSize)) {
    throw std::invalid_argument(
        "starfield: pixel sizes must satisfy 0 < MinPixelSize <= MaxPixelSize");
  }
}

// The copy of `value` within half a period of `centre`.
float WrapNear(float value, float centre, float period) {
  // With period 12000, value -5000 and centre 6000 the quotient is about -0.92 and rounds to -1,
  // giving 7000, which is 1000 from the centre.
  return value - period * std::round((value - centre) / period);
}

}  // namespace

Starfield::Starfield(uint64_t seed, StarfieldSettings settings) : _settings(settings) {
  // Must come before the reserve below, where a negative Count would turn into a huge size.
  Validate(_settings);
  SeededRandom random(seed);
  const float half = 0.5f * _settings.TileSize;
  _stars.reserve(static_cast<size_t>(_settings.Count));
  for (int i = 0; i < _settings.Count; ++i) {
    Star star;
    // Braces evaluate left to right, so the draws run x, y, depth, then brightness and warmth.
    // Reordering them or adding one changes the sky that a seed gives.
    star.Position = {random.Range(-half, half), random.Range(-half, half),
                     random.Range(_settings.NearDepth, _settings.FarDepth)};
    // Most stars are faint, a few bright: squaring skews the spread toward dim.
    const float brightness = random.NextFloat();
    const float glow = 0.25f + 0.75f * brightness * brightness;
    star.PixelSize = _settings.MinPixelSize +
                     (_settings.MaxPixelSize - _settings.MinPixelSize) * brightness * brightness;
    // A slight tint from cool blue-white to warm yellow-white.
    const float warmth = random.NextFloat();
    star.Color = {0.8f + 0.2f * warmth, 0.85f + 0.1f * warmth, 1.0f - 0.25f * warmth, glow};
    _stars.push_back(star);
  }
}

glm::vec3 Starfield::PlaceNear(const Star& star, glm::vec3 cameraPosition) const {
  return {WrapNear(star.Position.x, cameraPosition.x, _settings.TileSize),
          WrapNear(star.Position.y, cameraPosition.y, _settings.TileSize), star.Position.z};
}

glm::vec3 Starfield::PlaceShifted(const Star& star, glm::vec2 shift) const {
  return {WrapNear(star.Position.x - shift.x, 0.0f, _settings.TileSize),
          WrapNear(star.Position.y - shift.y, 0.0f, _settings.TileSize), star.Position.z};
}

void Starfield::Draw(Renderer& renderer) const {
  const glm::vec3 cameraPosition = renderer.Camera().Position();
  for (const Star& star : _stars) {
    renderer.SubmitPoint(PlaceNear(star, cameraPosition), star.PixelSize, star.Color);
  }
}

}  // namespace engine
