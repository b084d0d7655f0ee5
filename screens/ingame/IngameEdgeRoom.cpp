#include "screens/ingame/IngameEdgeRoom.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/ui/UiElements.h"
#include "screens/ArrowPlacement.h"
#include "screens/EdgeSpread.h"
#include "screens/Ingame.h"
#include "screens/ingame/ArrowBoxes.h"
#include "screens/ingame/IngameArrows.h"

namespace Voidrift::UI {

namespace {

// The lower corners are where the thumbs rest: squares of this side (canvas units) keep arrows out.
constexpr float THUMB_CORNER = 200.0f;
// Room left between an arrow (with its label) and another or a piece of the HUD, in canvas units.
constexpr float ARROW_GAP = 4.0f;
// How far (canvas units) an arrow must settle from where it wanted to be to count as moved.
constexpr float MOVED = 1.0f;
// Times a turned arrow is aimed and given room again at most.
constexpr int AIM_ROUNDS = 4;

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

// Turns an arrow to point at its target from `at`; whether it could (its target can be seen).
bool AimFrom(engine::RectTransform& arrow, glm::vec2 at,
             const std::vector<ArrowIndicator>& indicators) {
  const auto indicator =
      std::find_if(indicators.begin(), indicators.end(),
                   [&arrow](const ArrowIndicator& each) { return each.Arrow == &arrow; });
  if (indicator == indicators.end() || !indicator->Aim) return false;
  const ArrowPlacement aimed = PlaceArrowBeside(*indicator->Aim, at, 0.0f);
  arrow.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, aimed.AngleDegrees});
  if (indicator->Label) KeepUpright(indicator->Label->GetTransform(), arrow.GetTransform());
  return true;
}

}  // namespace

void IngameEdgeRoom::Spread(const std::vector<ArrowIndicator>& indicators,
                            const std::vector<LabelBox>& hud) {
  std::vector<Settled> settled = Settle(indicators, hud);
  // One left where it points out from the centre keeps its turn; one moved away is turned to
  // point from where it settled. Turned, it carries its label round with it and needs room
  // again: settled anew from there, until the place it was aimed from is where it stays.
  std::vector<engine::RectTransform*> turned;
  const auto wasTurned = [&turned](const engine::RectTransform* arrow) {
    return std::find(turned.begin(), turned.end(), arrow) != turned.end();
  };
  for (int round = 0; round < AIM_ROUNDS; ++round) {
    for (const Settled& arrow : settled) {
      const bool moved = glm::distance(arrow.Wanted, arrow.At) >= MOVED;
      if ((moved || wasTurned(arrow.Arrow)) && AimFrom(*arrow.Arrow, arrow.At, indicators) &&
          !wasTurned(arrow.Arrow))
        turned.push_back(arrow.Arrow);
    }
    if (turned.empty()) return;
    settled = Settle(indicators, hud);
    if (std::none_of(settled.begin(), settled.end(), [&](const Settled& arrow) {
          return wasTurned(arrow.Arrow) && glm::distance(arrow.Wanted, arrow.At) >= MOVED;
        }))
      return;
  }
}

std::vector<IngameEdgeRoom::Settled> IngameEdgeRoom::Settle(
    const std::vector<ArrowIndicator>& indicators, const std::vector<LabelBox>& hud) {
  const engine::Transform* parent = nullptr;
  for (const ArrowIndicator& indicator : indicators)
    if (!parent && indicator.Arrow) parent = indicator.Arrow->GetTransform().Parent();
  const std::optional<engine::ResolvedRect> box =
      parent ? engine::ResolveUiRect(parent->GetGameObject()) : std::nullopt;
  if (!box) return {};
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
  if (arrows.empty()) return {};
  const std::vector<glm::vec2> settled = SpreadAlongEdge(arrows, room);
  std::vector<Settled> out;
  for (std::size_t i = 0; i < moved.size(); ++i) {
    engine::Transform& transform = moved[i]->GetTransform();
    transform.SetLocalPosition(glm::vec3(settled[i], transform.LocalPosition().z));
    out.push_back({moved[i], arrows[i].Tip, settled[i]});
  }
  return out;
}

}  // namespace Voidrift::UI
