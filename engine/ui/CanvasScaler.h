// Maps a UI canvas onto a window of any size and shape: the canvas covers the whole window.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/ScreenSize.h"
#include "engine/ui/RectLayout.h"

namespace engine {

// Canvas units have their origin at the window's centre, x right and y up; window pixels count
// from the window's left/top. The reference size fits the window (the canvas grows past it in
// the other direction, so nothing is boxed) unless a unit would then span fewer pixels than the
// minimum: on a small screen of many pixels the canvas shrinks in units instead, so its
// elements keep their size in the hand.
class CanvasScaler {
 public:
  static constexpr glm::vec2 DefaultReferenceSize{1280.0f, 720.0f};

  // Throws std::invalid_argument when either size is not positive.
  explicit CanvasScaler(glm::ivec2 windowPixels, glm::vec2 referenceSize = DefaultReferenceSize,
                        float minimumPixelsPerUnit = 0.0f, SafeInsets safe = {});

  glm::vec2 ReferenceSize() const { return _referenceSize; }
  glm::ivec2 WindowPixels() const { return _windowPixels; }
  // Pixels per canvas unit.
  float ScaleFactor() const { return _scale; }
  // The whole window in canvas units.
  glm::vec2 CanvasSize() const { return glm::vec2(_windowPixels) / _scale; }
  // The rect a canvas's elements are laid out in: the window without its unsafe edges, with
  // those edges as its margins.
  ResolvedRect RootRect() const;

  glm::vec2 UnitToPixel(glm::vec2 unit) const;
  glm::vec2 PixelToUnit(glm::vec2 pixel) const;
  // The same mapping as a 2D homogeneous matrix, for transforming whole rects at once.
  glm::mat3 UnitToPixelMatrix() const;

 private:
  glm::ivec2 _windowPixels;
  glm::vec2 _referenceSize;
  float _scale;
  SafeInsets _safe;
};

}  // namespace engine
