// The visible UI in drawing order: every active object below an active canvas with its rect.
// Canvases go by sort order (then scene order); inside one, an object comes before its children
// and children in order, so what comes later is drawn on top and is hit first.
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;
struct ScreenSize;

struct UiElement {
  GameObject* Object;
  ResolvedRect Rect;    // in canvas units
  CanvasScaler Scaler;  // of the element's canvas, for the current screen
};

// Empty when the screen has no area.
std::vector<UiElement> CollectUiElements(const Scene& scene, const ScreenSize& screen);
// The same into a list the caller keeps, so laying out many times a frame reuses its room.
void CollectUiElements(const Scene& scene, const ScreenSize& screen,
                       std::vector<UiElement>& elements);

// The rect of an object on a canvas (the canvas's own for the canvas), whether or not it is
// shown; nothing when it is on no canvas.
std::optional<ResolvedRect> ResolveUiRect(const GameObject& object);

// The same for an object whose parent's rect is known (as ResolveUiRect gives it for the
// parent), without walking up again.
ResolvedRect ResolveUiRectBelow(const GameObject& object, const ResolvedRect& parentRect);

// An object's rect inside its parent's: its RectTransform's layout, or the parent's rect itself
// for an object without one (a plain grouping object).
ResolvedRect ChildRect(const GameObject& object, const ResolvedRect& parent);

}  // namespace engine
