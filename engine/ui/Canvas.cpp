#include "engine/ui/Canvas.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvases.h"

namespace engine {

CanvasScaler Canvas::ScalerFor(const ScreenSize& screen) const {
  return CanvasScaler({screen.Width, screen.Height}, ReferenceSize);
}

void Canvas::DescribeFields(FieldList& fields) {
  fields.Add("sortOrder", SortOrder);
  fields.Add("referenceSize", ReferenceSize);
}

void Canvas::OnCreate() {
  if (auto* live = GetRuntime().Find<Canvases>()) live->Add(*this);
}

void Canvas::OnDestroy() {
  if (auto* live = GetRuntime().Find<Canvases>()) live->Remove(*this);
}

}  // namespace engine
