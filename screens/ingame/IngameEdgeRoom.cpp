#include "screens/ingame/IngameEdgeRoom.h"

#include <limits>
#include <optional>

#include <glm/mat3x3.hpp>

#include "engine/ui/UiElements.h"
#include "screens/EdgeSpread.h"
#include "screens/Ingame.h"
#include "screens/ingame/ArrowBoxes.h"

namespace Voidrift::UI {

namespace {

// The lower corners are where the thumbs rest: squares of this side (canvas units) keep arrows out.
constexpr float THUMB_CORNER = 200.0f;
// Room left between an arrow (with its label) and another or a piece of the HUD, in canvas units.
constexpr float ARROW_GAP = 4.0f;

// A canvas box in the frame the arrows are placed in: the box's own, origin at its centre.
LabelBox InBoxFrame(const LabelBox& canvas, const engine::ResolvedRect& box) {
  const glm::mat3 toBox = glm::inverse(box.LocalToCanvas);
  const glm::vec2 centre = (box.LocalMin() + box.LocalMax()) * 0.5f;
  LabelBox out{glm::vec2(std::numeric_limits<float>::max()),
               glm::vec2(std::numeric_limits<float>::lowest())};
  for (const glm::vec2 corner : {canvas.Min, canvas.Max, glm::vec2(canvas.Min.x, canvas.Max.y),
                                 glm::vec2(canvas.Max.x, canvas.Min.y)}) {
    const glm::vec2 local = glm::vec2(toBox * glm::vec3(corner, 1.0f)) - centre;
    out.Min = glm::min(out.Min, local);
    out.Max = glm::max(out.Max, local);
  }
  return out;
}

}  // namespace

void IngameEdgeRoom::Spread(const std::vector<ArrowIndicator>& indicators,
                            const std::vector<LabelBox>& hud) {
  const engine::Transform* parent = nullptr;
  for (const ArrowIndicator& indicator : indicators)
    if (!parent && indicator.Arrow) parent = indicator.Arrow->GetTransform().Parent();
  const std::optional<engine::ResolvedRect> box =
      parent ? engine::ResolveUiRect(parent->GetGameObject()) : std::nullopt;
  if (!box) return;
  EdgeRoom room;
  room.Half = box->Size * 0.5f;
  room.Gap = ARROW_GAP;
  for (const LabelBox& piece : hud) room.KeepOut.push_back(InBoxFrame(piece, *box));
  const glm::vec2 thumb(THUMB_CORNER);
  room.KeepOut.push_back({-room.Half, -room.Half + thumb});
  room.KeepOut.push_back(
      {{room.Half.x - thumb.x, -room.Half.y}, {room.Half.x, -room.Half.y + thumb.y}});

  std::vector<EdgeArrow> arrows;
  std::vector<engine::RectTransform*> moved;
  for (const ArrowIndicator& indicator : indicators) {
    engine::RectTransform* arrow = indicator.Arrow;
    if (!arrow || !arrow->GetGameObject().ActiveInHierarchy()) continue;
    const std::optional<engine::ResolvedRect> arrowRect =
        engine::ResolveUiRect(arrow->GetGameObject());
    if (!arrowRect) continue;
    const LabelBox arrowBox = InBoxFrame(ArrowBox(*arrowRect), *box);
    // An arrow beside a target in view stays there: the edge arrows keep off it.
    if (!indicator.OnEdge) {
      room.KeepOut.push_back(arrowBox);
      continue;
    }
    EdgeArrow edge{glm::vec2(arrow->GetTransform().LocalPosition()), {arrowBox}};
    // Its label goes with it only when it hangs on the arrow.
    const engine::Text* label = indicator.Label;
    if (label && label->GetGameObject().ActiveInHierarchy() &&
        label->GetTransform().IsChildOf(arrow->GetTransform())) {
      if (const auto labelRect =
              LabelRect(label->GetGameObject(), arrow->GetGameObject(), *arrowRect))
        edge.Covers.push_back(InBoxFrame(InkBox(_screen.GetRuntime(), *label, *labelRect), *box));
    }
    arrows.push_back(std::move(edge));
    moved.push_back(arrow);
  }
  if (arrows.empty()) return;
  const std::vector<glm::vec2> settled = SpreadAlongEdge(arrows, room);
  for (std::size_t i = 0; i < moved.size(); ++i) {
    engine::Transform& transform = moved[i]->GetTransform();
    transform.SetLocalPosition(glm::vec3(settled[i], transform.LocalPosition().z));
  }
}

}  // namespace Voidrift::UI
