#pragma once
// The play screen's arrows and labels as a person sees them, for the tests that check where they
// are: boxes in canvas units of what is drawn, and how those boxes stand to each other.

#include <algorithm>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiSystem.h"
#include "screens/LabelPlacement.h"

namespace VoidriftTest {

using Voidrift::UI::LabelBox;

// The upright box around an object's rect; an empty one far away for an object on no canvas.
inline LabelBox CanvasBox(const engine::GameObject& object) {
  const std::optional<engine::ResolvedRect> rect = engine::ResolveUiRect(object);
  LabelBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  if (!rect) return box;
  for (const glm::vec2& corner : rect->CanvasCorners()) {
    box.Min = glm::min(box.Min, corner);
    box.Max = glm::max(box.Max, corner);
  }
  return box;
}

// What an arrow covers: its triangle, from the rect's bottom corners to the middle of its top.
inline LabelBox ArrowShape(const engine::GameObject& arrow) {
  const std::optional<engine::ResolvedRect> rect = engine::ResolveUiRect(arrow);
  LabelBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  if (!rect) return box;
  const glm::vec2 min = rect->LocalMin(), max = rect->LocalMax();
  for (const glm::vec2& corner :
       {min, glm::vec2(max.x, min.y), glm::vec2(0.5f * (min.x + max.x), max.y)}) {
    box.Min = glm::min(box.Min, rect->LocalToCanvasPoint(corner));
    box.Max = glm::max(box.Max, rect->LocalToCanvasPoint(corner));
  }
  return box;
}

// What a centred label's line covers as drawn: its rect, as wide as the line.
inline LabelBox Ink(engine::Runtime& runtime, const engine::Text& label) {
  LabelBox box = CanvasBox(label.GetGameObject());
  engine::UiSystem* ui = runtime.Find<engine::UiSystem>();
  const std::optional<float> width = ui ? ui->LineWidth(label) : std::nullopt;
  const float middle = 0.5f * (box.Min.x + box.Max.x);
  if (width && *width < box.Max.x - box.Min.x)
    box = {{middle - 0.5f * *width, box.Min.y}, {middle + 0.5f * *width, box.Max.y}};
  return box;
}

// How far apart two boxes are: 0 when they touch or overlap.
inline float Apart(const LabelBox& a, const LabelBox& b) {
  return glm::length(glm::max(glm::max(a.Min - b.Max, b.Min - a.Max), 0.0f));
}

inline bool Within(const LabelBox& box, const LabelBox& outer) {
  constexpr float kSlack = 0.5f;
  return box.Min.x >= outer.Min.x - kSlack && box.Min.y >= outer.Min.y - kSlack &&
         box.Max.x <= outer.Max.x + kSlack && box.Max.y <= outer.Max.y + kSlack;
}

// Inside `outer` and touching its edge.
inline bool AgainstEdge(const LabelBox& box, const LabelBox& outer) {
  const glm::vec2 low = box.Min - outer.Min, high = outer.Max - box.Max;
  return std::min(std::min(low.x, low.y), std::min(high.x, high.y)) < 0.5f;
}

}  // namespace VoidriftTest
