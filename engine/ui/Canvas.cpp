#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"

namespace engine {

CanvasScaler Canvas::ScalerFor(const ScreenSize& screen) const {
  return CanvasScaler({screen.Width, screen.Height}, ReferenceSize);
}

void Canvas::DescribeFields(FieldList& fields) {
  fields.Add("sortOrder", SortOrder);
  fields.Add("referenceSize", ReferenceSize);
}

}  // namespace engine
