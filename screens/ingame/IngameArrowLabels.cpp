#include "screens/ingame/IngameArrowLabels.h"

#include <limits>
#include <optional>

#include <glm/mat2x2.hpp>

#include "engine/ui/UiElements.h"
#include "screens/Ingame.h"
#include "screens/LabelPlacement.h"

namespace Voidrift::UI {

namespace {

// Room left between a label and the HUD or another label, in canvas units.
constexpr float LABEL_GAP = 2.0f;

// The upright box around a rect, in canvas units.
LabelBox BoxAround(const engine::ResolvedRect& rect) {
  LabelBox box{glm::vec2(std::numeric_limits<float>::max()),
               glm::vec2(std::numeric_limits<float>::lowest())};
  for (const glm::vec2& corner : rect.CanvasCorners()) {
    box.Min = glm::min(box.Min, corner);
    box.Max = glm::max(box.Max, corner);
  }
  return box;
}

// A label's rect, from its arrow's when it hangs right below it (as the template has it): moving
// the label does not move the arrow, so the arrow's rect need not be laid out again.
std::optional<engine::ResolvedRect> LabelRect(const engine::GameObject& label,
                                              const engine::GameObject& arrow,
                                              const engine::ResolvedRect& arrowRect) {
  const engine::Transform* parent = label.GetTransform().Parent();
  if (parent && &parent->GetGameObject() == &arrow)
    return engine::ResolveUiRectBelow(label, arrowRect);
  return engine::ResolveUiRect(label);
}

}  // namespace

void IngameArrowLabels::PlaceLabels(const std::vector<ArrowIndicator>& indicators,
                                    const engine::GameObject* mutedIcon) {
  std::vector<LabelBox> taken;
  const auto keepOut = [&taken](const engine::GameObject* piece) {
    if (!piece || !piece->ActiveInHierarchy()) return;
    if (const auto rect = engine::ResolveUiRect(*piece))
      taken.push_back(BoxAround(*rect).Grown(LABEL_GAP));
  };
  for (const engine::Ref<engine::RectTransform>& piece : _screen.LabelKeepOut)
    keepOut(piece ? &piece->GetGameObject() : nullptr);
  keepOut(mutedIcon);
  for (const ArrowIndicator& indicator : indicators) {
    if (!indicator.Arrow || !indicator.Label) continue;
    if (!indicator.Label->GetGameObject().ActiveInHierarchy()) continue;
    auto* label = indicator.Label->GetGameObject().GetComponent<engine::RectTransform>();
    const auto arrowRect = engine::ResolveUiRect(indicator.Arrow->GetGameObject());
    if (!label || !arrowRect) continue;
    const glm::vec2 home = LabelHome(*label);
    label->SetAnchoredPosition(home);
    const auto labelRect =
        LabelRect(label->GetGameObject(), indicator.Arrow->GetGameObject(), *arrowRect);
    if (!labelRect) continue;
    // Away from where the arrow points, along its axis: towards the astronaut.
    const glm::mat2 arrowToCanvas(arrowRect->LocalToCanvas);
    const glm::vec2 back = arrowToCanvas * glm::vec2(0.0f, -1.0f);
    if (glm::length(back) <= 0.0f) continue;
    const glm::vec2 inward = glm::normalize(back);
    const LabelBox box = BoxAround(*labelRect);
    const glm::vec2 shift = inward * SlideClear(box, inward, taken);
    label->SetAnchoredPosition(home + glm::inverse(arrowToCanvas) * shift);
    taken.push_back(box.Moved(shift).Grown(LABEL_GAP));
  }
}

glm::vec2 IngameArrowLabels::LabelHome(engine::RectTransform& label) {
  for (const LabelSpot& spot : _labelHomes) {
    if (spot.Label.Get() == &label) return spot.Home;
  }
  _labelHomes.push_back({engine::RefTo(label), label.AnchoredPosition()});
  return _labelHomes.back().Home;
}

}  // namespace Voidrift::UI
