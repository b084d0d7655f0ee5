// Maps the fixed-size UI canvas onto a window of any size, keeping the canvas's aspect.
#pragma once

#include <glm/glm.hpp>

namespace engine {

// Canvas units have their origin at the canvas centre, x right and y up; window pixels count from
// the window's left/top. The canvas is scaled uniformly and centred, leaving bars on the sides
// (pillarbox) or at the top and bottom (letterbox) when the aspects differ.
class CanvasScaler {
 public:
  static constexpr glm::vec2 DefaultReferenceSize{1280.0f, 720.0f};

  // Throws std::invalid_argument when either size is not positive.
  explicit CanvasScaler(glm::ivec2 windowPixels, glm::vec2 referenceSize = DefaultReferenceSize);

  glm::vec2 ReferenceSize() const { return _referenceSize; }
  glm::ivec2 WindowPixels() const { return _windowPixels; }
  // Pixels per canvas unit.
  float ScaleFactor() const { return _scale; }
  // Window pixel position of the canvas's top-left corner (the width of the bars).
  glm::vec2 Offset() const { return _offset; }
  // Size of the canvas on screen in pixels.
  glm::vec2 CanvasPixelSize() const { return _referenceSize * _scale; }

  glm::vec2 UnitToPixel(glm::vec2 unit) const;
  glm::vec2 PixelToUnit(glm::vec2 pixel) const;
  // The same mapping as a 2D homogeneous matrix, for transforming whole rects at once.
  glm::mat3 UnitToPixelMatrix() const;

 private:
  glm::ivec2 _windowPixels;
  glm::vec2 _referenceSize;
  float _scale;
  glm::vec2 _offset;
};

}  // namespace engine
