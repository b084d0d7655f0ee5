// The root of one screen of UI: a fixed-size canvas letterboxed into the window.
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

  // Throws std::invalid_argument for a window or reference size that is not positive.
  CanvasScaler ScalerFor(const ScreenSize& screen) const;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace engine
