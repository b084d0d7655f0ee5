// Anchored rect-transform layout: where a UI element lies on the canvas given its parent.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace engine {

// How an element places itself inside its parent. Anchors are fractions of the parent rect
// (0,0 bottom-left, 1,1 top-right); Pivot is a fraction of the element's own rect.
struct RectSpec {
  glm::vec2 AnchorMin{0.5f, 0.5f};
  glm::vec2 AnchorMax{0.5f, 0.5f};
  glm::vec2 Pivot{0.5f, 0.5f};
  // The size when the anchors meet; what is added to the anchors' span when they differ.
  glm::vec2 SizeDelta{100.0f, 100.0f};
  // Offset of the pivot from the anchor reference point, in parent units.
  glm::vec2 AnchoredPosition{0.0f, 0.0f};
  // About the pivot, counter-clockwise positive.
  float RotationDegrees = 0.0f;
  glm::vec2 Scale{1.0f, 1.0f};
};

// An element's rect after layout. Its local frame has the origin at the pivot, x right and y up,
// in the element's own (unscaled) units; LocalToCanvas maps that frame to canvas units.
struct ResolvedRect {
  glm::vec2 Size{0.0f, 0.0f};
  glm::vec2 Pivot{0.5f, 0.5f};
  glm::mat3 LocalToCanvas{1.0f};
  // How far the screen reaches past the rect (left, bottom, right, top, in its units): only a
  // canvas's root rect, the safe area, has them; an element laid out full screen grows by them.
  glm::vec4 Margins{0.0f};

  // The rect's corners in its local frame.
  glm::vec2 LocalMin() const { return -Pivot * Size; }
  glm::vec2 LocalMax() const { return (glm::vec2(1.0f) - Pivot) * Size; }
  glm::vec2 LocalToCanvasPoint(glm::vec2 local) const;
  glm::vec2 CanvasCentre() const;
  // Canvas positions of the corners: bottom-left, bottom-right, top-right, top-left (local frame).
  std::array<glm::vec2, 4> CanvasCorners() const;
};

// A canvas of that size without margins, centred on the canvas origin (the root of a rect tree).
ResolvedRect CanvasRootRect(glm::vec2 referenceSize = {1280.0f, 720.0f});

// The rect grown by its margins (the whole screen for a canvas's root), with none left.
ResolvedRect GrownByMargins(const ResolvedRect& rect);

// With fullScreen, the parent's rect with its margins: the whole screen for a canvas's child.
ResolvedRect ResolveRect(const RectSpec& layout, const ResolvedRect& parent,
                         bool fullScreen = false);

// Whether a canvas point falls inside the rect, honouring rotation and scale of the whole chain.
// Edges count as inside; a rect with a zero or negative extent contains nothing.
bool Contains(const ResolvedRect& rect, glm::vec2 canvasPoint);

}  // namespace engine
