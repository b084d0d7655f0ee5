/*
 * Turns laid-out UI rects into upright canvas boxes for placing labels. CanvasBox takes a rect's
 * corners, ArrowBox the three points of the drawn triangle, and InkBox starts from CanvasBox and
 * trims it to the text. HudBoxes collects the obstacles, and LabelRect supplies the rect a label
 * is measured from.
 */
#include "screens/ingame/ArrowBoxes.h"

#include <algorithm>
#include <limits>

#include "engine/ui/UiElements.h"
#include "engine/ui/UiSystem.h"
#include "screens/Ingame.h"

namespace Voidrift::UI {

LabelBox CanvasBox(const engine::ResolvedRect& rect) {
  // Starts inside out, with the minimum at the largest float and the maximum at the lowest, so the
  // first corner replaces both.
  LabelBox box{glm::vec2(std::numeric_limits<float>::max()),
               glm::vec2(std::numeric_limits<float>::lowest())};
  for (const glm::vec2& corner : rect.CanvasCorners()) {
    box.Min = glm::min(box.Min, corner);
    box.Max = glm::max(box.Max, corner);
  }
  return box;
}

LabelBox ArrowBox(const engine::ResolvedRect& rect) {
  const glm::vec2 min = rect.LocalMin(), max = rect.LocalMax();
  LabelBox box{glm::vec2(std::numeric_limits<float>::max()),
               glm::vec2(std::numeric_limits<float>::lowest())};
  for (const glm::vec2& corner :
       {min, glm::vec2(max.x, min.y), glm::vec2((min.x + max.x) * 0.5f, max.y)}) {
    // The points are picked in the rect's own space and only then mapped to the canvas, so a
    // turned arrow is still boxed by its triangle and not by its bare corners.
    const glm::vec2 at = rect.LocalToCanvasPoint(corner);
    box.Min = glm::min(box.Min, at);
    box.Max = glm::max(box.Max, at);
  }
  return box;
}

std::vector<LabelBox> HudBoxes(const Ingame& screen, const engine::GameObject* mutedIcon) {
  std::vector<LabelBox> boxes;
  const auto add = [&boxes](const engine::GameObject* piece) {
    // Being active itself is not enough: a piece under an inactive parent is skipped too, as is an
    // empty reference.
    if (!piece || !piece->ActiveInHierarchy()) return;
    if (const std::optional<engine::ResolvedRect> rect = engine::ResolveUiRect(*piece))
      boxes.push_back(CanvasBox(*rect));
  };
  for (const engine::Ref<engine::RectTransform>& piece : screen.LabelKeepOut)
    add(piece ? &piece->GetGameObject() : nullptr);
  add(mutedIcon);
  return boxes;
}

std::optional<engine::ResolvedRect> LabelRect(const engine::GameObject& label,
                                              const engine::GameObject& arrow,
                                              const engine::ResolvedRect& arrowRect) {
  const engine::Transform* parent = label.GetTransform().Parent();
  // Only a direct child can be laid out from the arrow's rect; a label anywhere else is resolved
  // in full.
  if (parent && &parent->GetGameObject() == &arrow)
    return engine::ResolveUiRectBelow(label, arrowRect);
  return engine::ResolveUiRect(label);
}

LabelBox InkBox(engine::Runtime& runtime, const engine::Text& label,
                const engine::ResolvedRect& rect) {
  LabelBox box = CanvasBox(rect);
  engine::UiSystem* ui = runtime.Find<engine::UiSystem>();
  const std::optional<float> line = ui ? ui->LineWidth(label) : std::nullopt;
  const float width = box.Max.x - box.Min.x;
  // With no UI system, no known width or a line at least as wide as the rect, the whole rect
  // counts as covered.
  if (!line || *line >= width) return box;
  switch (label.Alignment.Horizontal) {
    case engine::HorizontalAlign::Left:
      box.Max.x = box.Min.x + *line;
      break;
    case engine::HorizontalAlign::Right:
      box.Min.x = box.Max.x - *line;
      break;
    case engine::HorizontalAlign::Centre:
      // Half the spare width goes on each side: a rect from 100 to 300 with a line of 80 moves its
      // left edge by 60 to 160, and the right edge, measured from there, lands at 240.
      box.Min.x += (width - *line) * 0.5f;
      box.Max.x = box.Min.x + *line;
      break;
  }
  return box;
}

}  // namespace Voidrift::UI
