// Where a UI element sits inside its parent's rect. The anchored position and the rotation are
// the object's own local position (x, y) and local rotation about z, so code that moves or turns
// the object's transform moves or turns the element.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/FieldProxy.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class RectTransform : public Component {
 public:
  RectTransform();

  glm::vec2 AnchorMin{0.5f, 0.5f};
  glm::vec2 AnchorMax{0.5f, 0.5f};
  glm::vec2 Pivot{0.5f, 0.5f};
  glm::vec2 SizeDelta{100.0f, 100.0f};
  // Laid out in the parent's rect with its margins: on a canvas, the whole screen instead of
  // its safe area (a backdrop, an edge glow).
  bool FullScreen = false;

  glm::vec2 AnchoredPosition() const;
  // Keeps the transform's local z.
  void SetAnchoredPosition(glm::vec2 position);
  // Degrees about z, counter-clockwise positive.
  float Rotation() const;
  void SetRotation(float degrees);

  // The layout description from these fields and the transform (its local x, y scale too).
  RectSpec Spec() const;
  // ResolveRect(Spec(), parent). The interface lays the same rects out several times a frame,
  // so the last answer is kept and given again while the parent rect, these fields and the
  // transform are bit for bit what they were.
  ResolvedRect ResolveIn(const ResolvedRect& parent) const;

  void DescribeFields(FieldList& fields) override;

 private:
  FieldProxy<glm::vec2> _anchoredPositionField;
  FieldProxy<float> _rotationField;

  struct Fields {
    glm::vec2 AnchorMin, AnchorMax, Pivot, SizeDelta;
  };
  struct LastResolved {
    bool Valid = false;
    std::uint64_t TransformStamp = 0;
    Fields Inputs{};
    bool FullScreen = false;
    ResolvedRect Parent;
    ResolvedRect Rect;
  };
  mutable LastResolved _last;
};

}  // namespace engine
