/*
 * Settles labels one after another against a growing list of taken boxes: the HUD, the strips
 * outside the screen, then each label already settled. SendHome has to run before PlaceLabels on
 * every update, because a slide is added to the label's current position and would otherwise pile
 * up. Labels of edge arrows are only measured; the others go through SlideBack.
 */
#include "screens/ingame/IngameArrowLabels.h"

#include <algorithm>
#include <optional>

#include <glm/mat2x2.hpp>

#include "engine/ui/UiElements.h"
#include "screens/Ingame.h"
#include "screens/ingame/ArrowBoxes.h"

namespace Voidrift::UI {

namespace {

// Room left between a label and the HUD, an arrow or another label, in canvas units.
constexpr float LABEL_GAP = 2.0f;
// Beyond the screen's edges, as far as any label could reach.
constexpr float FAR_OUT = 100000.0f;
// A label slides at most this share of its arrow's size: further, it would read as another's.
constexpr float FURTHEST_SLIDE = 0.75f;

bool Shown(const ArrowIndicator& indicator) {
  return indicator.Arrow && indicator.Label && indicator.Label->GetGameObject().ActiveInHierarchy();
}

// The four sides beyond `screen`, which no label may reach into.
std::vector<LabelBox> Beyond(const LabelBox& screen) {
  // The left and right strips run past the corners, so the top and bottom ones need only the
  // screen's width. With Min.x at -640 the left strip spans x from -100640 to -640.
  return {
      {{screen.Min.x - FAR_OUT, screen.Min.y - FAR_OUT}, {screen.Min.x, screen.Max.y + FAR_OUT}},
      {{screen.Max.x, screen.Min.y - FAR_OUT}, {screen.Max.x + FAR_OUT, screen.Max.y + FAR_OUT}},
      {{screen.Min.x, screen.Min.y - FAR_OUT}, {screen.Max.x, screen.Min.y}},
      {{screen.Min.x, screen.Max.y}, {screen.Max.x, screen.Max.y + FAR_OUT}}};
}

}  // namespace

void IngameArrowLabels::SendHome(const std::vector<ArrowIndicator>& indicators) {
  for (const ArrowIndicator& indicator : indicators) {
    if (!indicator.Label) continue;
    if (auto* label = indicator.Label->GetGameObject().GetComponent<engine::RectTransform>())
      label->SetAnchoredPosition(LabelHome(*label));
  }
}

void IngameArrowLabels::PlaceLabels(const std::vector<ArrowIndicator>& indicators,
                                    const std::vector<LabelBox>& hud) {
  struct ShownArrow {
    const ArrowIndicator* Indicator;
    engine::ResolvedRect Rect;
  };
  std::vector<ShownArrow> shown;
  std::vector<LabelBox> taken;
  for (const LabelBox& piece : hud) taken.push_back(piece.Grown(LABEL_GAP));
  for (const ArrowIndicator& indicator : indicators) {
    if (!Shown(indicator)) continue;
    const auto rect = engine::ResolveUiRect(indicator.Arrow->GetGameObject());
    if (!rect) continue;
    // The screen's box comes from the first shown arrow's parent alone, so the arrows are expected
    // to share one. If it can't be resolved, no side strips are added.
    if (shown.empty()) {
      const engine::Transform* parent = indicator.Arrow->GetTransform().Parent();
      const auto screen = parent ? engine::ResolveUiRect(parent->GetGameObject()) : std::nullopt;
      if (screen)
        for (const LabelBox& side : Beyond(CanvasBox(*screen))) taken.push_back(side);
    }
    shown.push_back({&indicator, *rect});
  }
  // The edge arrows found room for their labels where the template puts them: those stay.
  for (const ShownArrow& arrow : shown) {
    // A separate pass, since these labels don't move: the sliding ones must avoid them even when
    // they come later in the list.
    if (!arrow.Indicator->OnEdge) continue;
    const engine::Text& text = *arrow.Indicator->Label;
    if (const auto rect =
            LabelRect(text.GetGameObject(), arrow.Indicator->Arrow->GetGameObject(), arrow.Rect))
      taken.push_back(InkBox(_screen.GetRuntime(), text, *rect).Grown(LABEL_GAP));
  }
  for (const ShownArrow& arrow : shown) {
    if (arrow.Indicator->OnEdge) continue;
    auto* label = arrow.Indicator->Label->GetGameObject().GetComponent<engine::RectTransform>();
    if (!label) continue;
    // A fresh copy for each label, because its own arrow must not count as an obstacle while all
    // the other shown arrows do.
    std::vector<LabelBox> around = taken;
    for (const ShownArrow& other : shown)
      if (&other != &arrow) around.push_back(ArrowBox(other.Rect).Grown(LABEL_GAP));
    if (const auto placed = SlideBack(*label, *arrow.Indicator->Label,
                                      arrow.Indicator->Arrow->GetGameObject(), arrow.Rect, around))
      taken.push_back(placed->Grown(LABEL_GAP));
  }
}

// Returns the box the label ends up covering, also when it didn't move, or nothing if its
// rectangle can't be resolved.
std::optional<LabelBox> IngameArrowLabels::SlideBack(engine::RectTransform& label,
                                                     const engine::Text& text,
                                                     const engine::GameObject& arrow,
                                                     const engine::ResolvedRect& arrowRect,
                                                     const std::vector<LabelBox>& taken) {
  const auto labelRect = LabelRect(label.GetGameObject(), arrow, arrowRect);
  if (!labelRect) return std::nullopt;
  // Away from where the arrow points, along its axis: towards the astronaut.
  const glm::mat2 arrowToCanvas(arrowRect.LocalToCanvas);
  // The 2x2 part drops the translation, leaving a direction. For an arrow turned 90 degrees
  // counterclockwise, pointing left, this gives (1, 0), to the right.
  const glm::vec2 back = arrowToCanvas * glm::vec2(0.0f, -1.0f);
  const LabelBox box = InkBox(_screen.GetRuntime(), text, *labelRect);
  // A zero length can't be normalized, nor the matrix inverted, so the label stays put.
  if (glm::length(back) <= 0.0f) return box;
  const glm::vec2 inward = glm::normalize(back);
  const float furthest = FURTHEST_SLIDE * std::max(arrowRect.Size.x, arrowRect.Size.y);
  const glm::vec2 shift = inward * SlideWithin(box, inward, taken, furthest);
  // The shift is in canvas units but the anchored position is in the arrow's own axes. For that
  // same arrow a shift of (10, 0) becomes (0, -10).
  label.SetAnchoredPosition(label.AnchoredPosition() + glm::inverse(arrowToCanvas) * shift);
  return box.Moved(shift);
}

// The first call for a label records its current position as home, so it must come before any
// slide.
glm::vec2 IngameArrowLabels::LabelHome(engine::RectTransform& label) {
  for (const LabelSpot& spot : _labelHomes) {
    if (spot.Label.Get() == &label) return spot.Home;
  }
  _labelHomes.push_back({engine::RefTo(label), label.AnchoredPosition()});
  return _labelHomes.back().Home;
}

}  // namespace Voidrift::UI
