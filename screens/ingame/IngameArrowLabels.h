#pragma once
// The labels of the play screen's arrows, placed so they can be read and stay beside their own
// arrows: an edge arrow's label stays where the template put it on the arrow (the arrow found room
// for both); the label of an arrow beside a target in view slides back along its arrow, at most
// about an arrow's size, clear of the HUD, the other arrows and labels and the screen's edges.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/LabelPlacement.h"

namespace Voidrift::UI {

class Ingame;

// An arrow as placed this frame and its label; either may be unset.
struct ArrowIndicator {
  engine::RectTransform* Arrow;
  engine::Text* Label;
  // At the box's edge (its target out of view), not beside a target in view.
  bool OnEdge = false;
  // Where its target shows in the arrows' frame, however far off; nothing when it cannot be seen.
  std::optional<glm::vec2> Aim;
};

class IngameArrowLabels {
 public:
  explicit IngameArrowLabels(Ingame& screen) : _screen(screen) {}

  // Every label back where the template put it on its arrow.
  void SendHome(const std::vector<ArrowIndicator>& indicators);
  // Labels of the shown arrows, in order, clear of `hud` (canvas units).
  void PlaceLabels(const std::vector<ArrowIndicator>& indicators, const std::vector<LabelBox>& hud);

 private:
  // Where the template put the label on its arrow.
  glm::vec2 LabelHome(engine::RectTransform& label);
  // Slides an in-view arrow's label, from where it is, clear of `taken` as far as it may; what
  // it then covers.
  std::optional<LabelBox> SlideBack(engine::RectTransform& label, const engine::Text& text,
                                    const engine::GameObject& arrow,
                                    const engine::ResolvedRect& arrowRect,
                                    const std::vector<LabelBox>& taken);

  struct LabelSpot {
    engine::Ref<engine::RectTransform> Label;
    glm::vec2 Home;
  };

  Ingame& _screen;
  std::vector<LabelSpot> _labelHomes;
};

}  // namespace Voidrift::UI
