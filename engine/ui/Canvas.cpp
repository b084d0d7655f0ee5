/*
 * Derives a canvas's layout rect from the current screen, and registers the canvas with the
 * runtime's Canvases, if present, from creation to destruction.
 */
#include "engine/ui/Canvas.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvases.h"

namespace engine {

CanvasScaler Canvas::ScalerFor(const ScreenSize& screen) const {
  // Points become pixels here: 0.5 points at a pixel ratio of 3 is 1.5 pixels.
  return CanvasScaler({screen.Width, screen.Height}, ReferenceSize,
                      MinimumUnitPoints * screen.PixelRatio, screen.Safe);
}

ResolvedRect Canvas::RootRect() const {
  const ScreenSize& screen = GetRuntime().Screen();
  // ScalerFor throws for a window without area, so the reference size stands in.
  if (screen.Width <= 0 || screen.Height <= 0) return CanvasRootRect(ReferenceSize);
  return ScalerFor(screen).RootRect();
}

void Canvas::DescribeFields(FieldList& fields) {
  fields.Add("sortOrder", SortOrder);
  fields.Add("referenceSize", ReferenceSize);
  fields.Add("minimumUnitPoints", MinimumUnitPoints);
}

void Canvas::OnCreate() {
  if (auto* live = GetRuntime().Find<Canvases>()) live->Add(*this);
}

void Canvas::OnDestroy() {
  if (auto* live = GetRuntime().Find<Canvases>()) live->Remove(*this);
}

}  // namespace engine
