/*
 * Fixes one scale, in pixels per canvas unit, and a set of clamped insets at construction; the
 * layout root and the conversions are derived from these and the window size. Both mapping
 * directions measure from the window's centre and flip y, so PixelToUnit inverts
 * UnitToPixelMatrix. RootRect relies on the clamping to keep its size above zero.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Insets that leave at least one pixel of safe area, however odd the platform's figures.
SafeInsets Clamped(SafeInsets safe, glm::ivec2 window) {
  auto clamp = [](int inset, int room) { return std::clamp(inset, 0, std::max(room - 1, 0)); };
  safe.Left = clamp(safe.Left, window.x);
  // The far edge gets only the room the near one left: across 100 pixels, insets of 80 and 50
  // become 80 and 19.
  safe.Right = clamp(safe.Right, window.x - safe.Left);
  safe.Top = clamp(safe.Top, window.y);
  safe.Bottom = clamp(safe.Bottom, window.y - safe.Top);
  return safe;
}

}  // namespace

CanvasScaler::CanvasScaler(glm::ivec2 windowPixels, glm::vec2 referenceSize,
                           float minimumPixelsPerUnit, SafeInsets safe)
    : _windowPixels(windowPixels), _referenceSize(referenceSize) {
  if (windowPixels.x <= 0 || windowPixels.y <= 0) {
    throw std::invalid_argument("CanvasScaler: window size must be positive, got " +
                                std::to_string(windowPixels.x) + "x" +
                                std::to_string(windowPixels.y));
  }
  // Negated so that a NaN size, which fails every comparison, is rejected too.
  if (!(referenceSize.x > 0.0f && referenceSize.y > 0.0f)) {
    throw std::invalid_argument("CanvasScaler: reference size must be positive");
  }
  const glm::vec2 window(windowPixels);
  // The smaller ratio wins: 2400x1080 over 1280x720 gives 1.5, not 1.875, and the canvas widens to
  // 1600 units.
  const float fit = std::min(window.x / referenceSize.x, window.y / referenceSize.y);
  // A zero, negative or NaN minimum fails this test and leaves the fit in force.
  _scale = minimumPixelsPerUnit > fit ? minimumPixelsPerUnit : fit;
  _safe = Clamped(safe, windowPixels);
}

ResolvedRect CanvasScaler::RootRect() const {
  const glm::vec2 window(_windowPixels);
  const glm::vec2 safeMin(static_cast<float>(_safe.Left), static_cast<float>(_safe.Top));
  const glm::vec2 safeMax =
      window - glm::vec2(static_cast<float>(_safe.Right), static_cast<float>(_safe.Bottom));
  const glm::vec2 centre = PixelToUnit((safeMin + safeMax) * 0.5f);
  ResolvedRect root = CanvasRootRect((safeMax - safeMin) / _scale);
  // Column 2 is the translation. Unequal insets move the root off the origin: 100 pixels on the
  // left alone, at scale 2, shift it 25 units right.
  root.LocalToCanvas[2] = glm::vec3(centre, 1.0f);
  // Left, bottom, right, top, as the canvas's axes go (y up).
  root.Margins = glm::vec4(static_cast<float>(_safe.Left), static_cast<float>(_safe.Bottom),
                           static_cast<float>(_safe.Right), static_cast<float>(_safe.Top)) /
                 _scale;
  return root;
}

glm::vec2 CanvasScaler::UnitToPixel(glm::vec2 unit) const {
  // The third component of 1 is what lets the matrix's translation apply.
  const glm::vec3 pixel = UnitToPixelMatrix() * glm::vec3(unit, 1.0f);
  return {pixel.x, pixel.y};
}

glm::vec2 CanvasScaler::PixelToUnit(glm::vec2 pixel) const {
  const glm::vec2 centre = glm::vec2(_windowPixels) * 0.5f;
  return {(pixel.x - centre.x) / _scale, (centre.y - pixel.y) / _scale};
}

glm::mat3 CanvasScaler::UnitToPixelMatrix() const {
  const glm::vec2 centre = glm::vec2(_windowPixels) * 0.5f;
  // Columns: x axis, y axis (flipped: units go up, pixels go down), translation.
  return glm::mat3(glm::vec3(_scale, 0.0f, 0.0f), glm::vec3(0.0f, -_scale, 0.0f),
                   glm::vec3(centre, 1.0f));
}

}  // namespace engine
