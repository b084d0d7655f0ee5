#include "engine/ui/UiElements.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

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
  for (Canvas* canvas : live->Live()) {
    const GameObject& object = canvas->GetGameObject();
    if (object.ActiveInHierarchy() && !HasCanvasAbove(object)) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
  return canvases;
}

void CollectBelow(GameObject& object, const ResolvedRect& rect, const CanvasScaler& scaler,
                  std::vector<UiElement>& out) {
  for (const auto& child : object.GetTransform().Children()) {
    if (!child->ActiveInHierarchy()) continue;
    const ResolvedRect childRect = ChildRect(*child, rect);
    out.push_back({child.get(), childRect, scaler});
    CollectBelow(*child, childRect, scaler, out);
  }
}

}  // namespace

ResolvedRect ChildRect(const GameObject& object, const ResolvedRect& parent) {
  const auto* layout = object.GetComponent<RectTransform>();
  return layout ? ResolveRect(layout->Spec(), parent) : parent;
}

std::vector<UiElement> CollectUiElements(const Scene& scene, const ScreenSize& screen) {
  std::vector<UiElement> elements;
  if (screen.Width <= 0 || screen.Height <= 0) return elements;
  for (Canvas* canvas : RootCanvases(scene)) {
    if (!(canvas->ReferenceSize.x > 0.0f && canvas->ReferenceSize.y > 0.0f)) continue;
    const CanvasScaler scaler = canvas->ScalerFor(screen);
    const ResolvedRect root = CanvasRootRect(canvas->ReferenceSize);
    GameObject& object = canvas->GetGameObject();
    elements.push_back({&object, root, scaler});
    CollectBelow(object, root, scaler, elements);
  }
  return elements;
}

std::optional<ResolvedRect> ResolveUiRect(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* at = &object; at;) {
    if (const auto* canvas = at->GetComponent<Canvas>(); canvas && !HasCanvasAbove(*at)) {
      ResolvedRect rect = CanvasRootRect(canvas->ReferenceSize);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = ChildRect(**it, rect);
      return rect;
    }
    chain.push_back(at);
    const Transform* parent = at->GetTransform().Parent();
    at = parent ? &parent->GetGameObject() : nullptr;
  }
  return std::nullopt;
}

}  // namespace engine
