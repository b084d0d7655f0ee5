// The root of one screen of UI: a canvas over the whole window, its elements in the safe area.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

struct ScreenSize;

class Canvas : public Component {
 public:
  // Canvases draw in rising order, equal orders in creation order; later ones are on top.
  int SortOrder = 0;
  glm::vec2 ReferenceSize = CanvasScaler::DefaultReferenceSize;
  // The least a canvas unit spans in points (CSS pixels), so that on a phone a button and a
  // line of text keep a size a thumb and an eye can use; 0 lets the canvas just fit.
  float MinimumUnitPoints = 0.0f;

  // Throws std::invalid_argument for a window or reference size that is not positive.
  CanvasScaler ScalerFor(const ScreenSize& screen) const;
  // The rect its elements are laid out in on the runtime's current screen.
  ResolvedRect RootRect() const;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace engine
