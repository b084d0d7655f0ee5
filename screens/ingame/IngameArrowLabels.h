#pragma once
// The labels of the play screen's arrows, placed so they can be read: each starts where the
// template put it on its arrow and slides along the arrow clear of the HUD and of the labels
// placed before it.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Voidrift::UI {

class Ingame;

// An arrow as placed this frame and its label; either may be unset.
struct ArrowIndicator {
  engine::RectTransform* Arrow;
  engine::Text* Label;
};

class IngameArrowLabels {
 public:
  explicit IngameArrowLabels(Ingame& screen) : _screen(screen) {}

  // Labels of the shown arrows, in order; `mutedIcon` is kept clear too, when it shows.
  void PlaceLabels(const std::vector<ArrowIndicator>& indicators,
                   const engine::GameObject* mutedIcon);

 private:
  // Where the template put the label on its arrow.
  glm::vec2 LabelHome(engine::RectTransform& label);

  struct LabelSpot {
    engine::Ref<engine::RectTransform> Label;
    glm::vec2 Home;
  };

  Ingame& _screen;
  std::vector<LabelSpot> _labelHomes;
};

}  // namespace Voidrift::UI
