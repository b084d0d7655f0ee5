/*
 * Works out one uniform scale and a centring offset when constructed, then uses them to map points
 * between canvas units and window pixels in both directions.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

CanvasScaler::CanvasScaler(glm::ivec2 windowPixels, glm::vec2 referenceSize)
    : _windowPixels(windowPixels), _referenceSize(referenceSize) {
  if (windowPixels.x <= 0 || windowPixels.y <= 0) {
    throw std::invalid_argument("CanvasScaler: window size must be positive, got " +
                                std::to_string(windowPixels.x) + "x" +
                                std::to_string(windowPixels.y));
  }
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(referenceSize.x > 0.0f && referenceSize.y > 0.0f)) {
    throw std::invalid_argument("CanvasScaler: reference size must be positive");
  }
  const glm::vec2 window(windowPixels);
  // The smaller ratio makes the whole canvas fit. For 1280x720 in a 1920x1200 window the ratios
  // are 1.5 and 1.67, so the scale is 1.5 and the offset (0, 60).
  _scale = std::min(window.x / referenceSize.x, window.y / referenceSize.y);
  _offset = (window - referenceSize * _scale) * 0.5f;
}

glm::vec2 CanvasScaler::UnitToPixel(glm::vec2 unit) const {
  const glm::vec3 pixel = UnitToPixelMatrix() * glm::vec3(unit, 1.0f);
  return {pixel.x, pixel.y};
}

glm::vec2 CanvasScaler::PixelToUnit(glm::vec2 pixel) const {
  const glm::vec2 half = _referenceSize * 0.5f;
  // Undoes UnitToPixelMatrix, so the two must change together. In that window pixel (0, 60) gives
  // (-640, 360), the top-left corner; pixels in the bars give units beyond the canvas edge.
  return {(pixel.x - _offset.x) / _scale - half.x, half.y - (pixel.y - _offset.y) / _scale};
}

glm::mat3 CanvasScaler::UnitToPixelMatrix() const {
  const glm::vec2 centre = _offset + _referenceSize * 0.5f * _scale;
  // Columns: x axis, y axis (flipped: units go up, pixels go down), translation.
  return glm::mat3(glm::vec3(_scale, 0.0f, 0.0f), glm::vec3(0.0f, -_scale, 0.0f),
                   glm::vec3(centre, 1.0f));
}

}  // namespace engine
