#include "engine/ui/UiElements.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Starts at the parent, so a canvas on the object itself does not count.
bool HasCanvasAbove(const GameObject& object) {
  for (const Transform* up = object.GetTransform().Parent(); up; up = up->Parent()) {
    if (up->GetGameObject().GetComponent<Canvas>()) return true;
  }
  return false;
}

// Canvases that start a screen, in drawing order.
std::vector<Canvas*> RootCanvases(const Scene& scene) {
  std::vector<Canvas*> canvases;
  const auto* live = scene.GetRuntime().Find<Canvases>();
  if (!live) return canvases;
  canvases.reserve(live->Live().size());
  for (Canvas* canvas : live->Live()) {
    const GameObject& object = canvas->GetGameObject();
    // A nested canvas is reached by the walk from its root; taking it here as well would list its
    // subtree twice.
    if (!object.ActiveInHierarchy() || HasCanvasAbove(object)) continue;
    // Behind every canvas of the same order or less: creation order breaks ties, as a stable
    // sort would, without the sort's scratch buffer on every layout.
    const auto place =
        std::upper_bound(canvases.begin(), canvases.end(), canvas->SortOrder,
                         [](int order, const Canvas* placed) { return order < placed->SortOrder; });
    // With orders 0 and 5 placed, another 0 goes between them, since the search stops at the first
    // greater order.
    canvases.insert(place, canvas);
  }
  return canvases;
}

// A nested canvas is handled like a plain object here: its own sort order and reference size are
// not used, and the root's scaler is passed down unchanged.
void CollectBelow(GameObject& object, const ResolvedRect& rect, const CanvasScaler& scaler,
                  std::vector<UiElement>& out) {
  for (const auto& child : object.GetTransform().Children()) {
    // Skips the whole subtree, since the walk does not go below this child.
    if (!child->ActiveInHierarchy()) continue;
    const ResolvedRect childRect = ChildRect(*child, rect);
    out.push_back({child.get(), childRect, scaler});
    CollectBelow(*child, childRect, scaler, out);
  }
}

}  // namespace

ResolvedRect ChildRect(const GameObject& object, const ResolvedRect& parent) {
  const auto* layout = object.GetComponent<RectTransform>();
  return layout ? layout->ResolveIn(parent) : parent;
}

void CollectUiElements(const Scene& scene, const ScreenSize& screen,
                       std::vector<UiElement>& elements) {
  elements.clear();
  if (screen.Width <= 0 || screen.Height <= 0) return;
  for (Canvas* canvas : RootCanvases(scene)) {
    if (!(canvas->ReferenceSize.x > 0.0f && canvas->ReferenceSize.y > 0.0f)) continue;
    const CanvasScaler scaler = canvas->ScalerFor(screen);
    const ResolvedRect root = scaler.RootRect();
    GameObject& object = canvas->GetGameObject();
    // The canvas's own picture (a tint, a fade) covers the whole screen; its elements keep to
    // the safe area.
    elements.push_back({&object, GrownByMargins(root), scaler});
    CollectBelow(object, root, scaler, elements);
  }
}

std::vector<UiElement> CollectUiElements(const Scene& scene, const ScreenSize& screen) {
  std::vector<UiElement> elements;
  CollectUiElements(scene, screen, elements);
  return elements;
}

std::optional<ResolvedRect> ResolveUiRect(const GameObject& object) {
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas && !HasCanvasAbove(object))
    return canvas->RootRect();
  const Transform* parent = object.GetTransform().Parent();
  if (!parent) return std::nullopt;
  const std::optional<ResolvedRect> parentRect = ResolveUiRect(parent->GetGameObject());
  if (!parentRect) return std::nullopt;
  return ChildRect(object, *parentRect);
}

ResolvedRect ResolveUiRectBelow(const GameObject& object, const ResolvedRect& parentRect) {
  // A canvas with none above starts its own tree, wherever it hangs.
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas && !HasCanvasAbove(object))
    return canvas->RootRect();
  return ChildRect(object, parentRect);
}

}  // namespace engine
