/*
 * Turns anchors, pivot, offsets, rotation and scale into a size and a matrix from the element's
 * local frame to the canvas. Layout runs from the root down: CanvasRootRect starts the chain, and
 * ResolveRect needs the parent already resolved because it multiplies onto the parent's matrix.
 * Contains goes the other way, taking a canvas point back into the local frame, where the rect is
 * axis-aligned.
 */
#include "engine/ui/RectLayout.h"

#include <cmath>

namespace engine {
namespace {

// Built column by column: a point is scaled first, then rotated, then moved.
glm::mat3 TranslateRotateScale(glm::vec2 translation, float degrees, glm::vec2 scale) {
  const float radians = glm::radians(degrees);
  // Upright elements skip the trigonometry; sin keeps the sign of a zero angle.
  const bool upright = radians == 0.0f;
  const float c = upright ? 1.0f : std::cos(radians);
  const float s = upright ? radians : std::sin(radians);
  return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0.0f),
                   glm::vec3(-s * scale.y, c * scale.y, 0.0f), glm::vec3(translation, 1.0f));
}

}  // namespace

glm::vec2 ResolvedRect::LocalToCanvasPoint(glm::vec2 local) const {
  const glm::vec3 canvas = LocalToCanvas * glm::vec3(local, 1.0f);
  return {canvas.x, canvas.y};
}

glm::vec2 ResolvedRect::CanvasCentre() const {
  return LocalToCanvasPoint((LocalMin() + LocalMax()) * 0.5f);
}

std::array<glm::vec2, 4> ResolvedRect::CanvasCorners() const {
  const glm::vec2 min = LocalMin();
  const glm::vec2 max = LocalMax();
  return {LocalToCanvasPoint(min), LocalToCanvasPoint({max.x, min.y}), LocalToCanvasPoint(max),
          LocalToCanvasPoint({min.x, max.y})};
}

ResolvedRect CanvasRootRect(glm::vec2 referenceSize) {
  return ResolvedRect{referenceSize, glm::vec2(0.5f), glm::mat3(1.0f)};
}

// Keeping the pivot fraction still moves the local origin when the margins are uneven. A 1280-wide
// rect with pivot 0.5 and a left margin of 40 becomes 1320 wide, and its origin shifts by -20.
ResolvedRect GrownByMargins(const ResolvedRect& rect) {
  RectSpec whole;
  whole.AnchorMin = {0.0f, 0.0f};
  whole.AnchorMax = {1.0f, 1.0f};
  whole.Pivot = rect.Pivot;
  whole.SizeDelta = {0.0f, 0.0f};
  return ResolveRect(whole, rect, true);
}

ResolvedRect ResolveRect(const RectSpec& layout, const ResolvedRect& parent, bool fullScreen) {
  const glm::vec2 grow = fullScreen ? glm::vec2(parent.Margins.x, parent.Margins.y) : glm::vec2(0);
  const glm::vec2 parentMin = parent.LocalMin() - grow;
  const glm::vec2 parentSize =
      fullScreen ? parent.Size + grow + glm::vec2(parent.Margins.z, parent.Margins.w) : parent.Size;
  const glm::vec2 anchorMinPoint = parentMin + layout.AnchorMin * parentSize;
  const glm::vec2 anchorMaxPoint = parentMin + layout.AnchorMax * parentSize;
  // With split anchors the reference point slides between them with the pivot, so a stretched
  // element with zero offsets sits exactly between its anchors whatever its pivot.
  const glm::vec2 reference = glm::mix(anchorMinPoint, anchorMaxPoint, layout.Pivot);
  const glm::vec2 pivotInParent = reference + layout.AnchoredPosition;

  ResolvedRect rect;
  // Anchors at 0.25 and 0.75 of a 1280-wide parent span 640, so a SizeDelta of -20 gives 620. The
  // result can be negative, and Contains then rejects it. Margins stay zero, so they do not pass
  // on to children.
  rect.Size = (layout.AnchorMax - layout.AnchorMin) * parentSize + layout.SizeDelta;
  rect.Pivot = layout.Pivot;
  rect.LocalToCanvas = parent.LocalToCanvas *
                       TranslateRotateScale(pivotInParent, layout.RotationDegrees, layout.Scale);
  return rect;
}

bool Contains(const ResolvedRect& rect, glm::vec2 canvasPoint) {
  // A zero scale anywhere in the chain collapses the rect to nothing clickable.
  if (std::abs(glm::determinant(rect.LocalToCanvas)) < 1e-12f) return false;
  // Written as a negated test so that a NaN size is rejected too.
  if (!(rect.Size.x > 0.0f && rect.Size.y > 0.0f)) return false;
  const glm::vec3 local = glm::inverse(rect.LocalToCanvas) * glm::vec3(canvasPoint, 1.0f);
  const glm::vec2 min = rect.LocalMin();
  const glm::vec2 max = rect.LocalMax();
  // In the element's own units, so that rounding in the inverse does not push edge points outside.
  constexpr float kEdgeTolerance = 1e-4f;
  return local.x >= min.x - kEdgeTolerance && local.x <= max.x + kEdgeTolerance &&
         local.y >= min.y - kEdgeTolerance && local.y <= max.y + kEdgeTolerance;
}

}  // namespace engine
