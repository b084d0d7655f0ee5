/*
 * Resolves pointer positions and handler names to buttons over a list of laid-out elements in
 * which later entries lie on top. TopmostWidgetAt picks the element that takes the press, and
 * ButtonAt climbs from it to the owning button. CanPress runs that same path at a button's own
 * centre, so its answer agrees with a real press.
 */
#include "engine/ui/HitTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

bool CatchesPresses(const GameObject& object) {
  // Interactable is not asked here: a disabled button still takes the press, and ButtonAt then
  // returns nullptr rather than reaching what lies below.
  if (object.GetComponent<Button>()) return true;
  const Image* image = object.GetComponent<Image>();
  return image && image->CatchesPresses && image->Color.a > 0.0f;
}

// The button the widget is part of, looking no further than its canvas.
Button* OwningButton(GameObject& widget) {
  for (GameObject* at = &widget; at;) {
    // The button test comes before the canvas test, so a button on the canvas object itself still
    // counts.
    if (Button* button = at->GetComponent<Button>()) return button;
    if (at->GetComponent<Canvas>()) return nullptr;
    Transform* parent = at->GetTransform().Parent();
    at = parent ? &parent->GetGameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace

const UiElement* TopmostWidgetAt(const std::vector<UiElement>& elements, glm::vec2 pixel) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (CatchesPresses(*it->Object) && Contains(it->Rect, it->Scaler.PixelToUnit(pixel)))
      return &*it;
  }
  return nullptr;
}

Button* ButtonAt(const std::vector<UiElement>& elements, glm::vec2 pixel) {
  const UiElement* widget = TopmostWidgetAt(elements, pixel);
  Button* button = widget ? OwningButton(*widget->Object) : nullptr;
  return button && button->Interactable ? button : nullptr;
}

std::optional<glm::vec2> ButtonCentre(const std::vector<UiElement>& elements,
                                      const std::string& handler) {
  for (const UiElement& element : elements) {
    const Button* button = element.Object->GetComponent<Button>();
    if (button && button->Interactable && button->Handler == handler)
      return element.Scaler.UnitToPixel(element.Rect.CanvasCentre());
  }
  return std::nullopt;
}

bool CanPress(const std::vector<UiElement>& elements, const std::string& handler) {
  for (const UiElement& element : elements) {
    const Button* button = element.Object->GetComponent<Button>();
    // The first interactable match decides: if it is covered the result is false, even when a
    // later button has the same handler.
    if (!button || !button->Interactable || button->Handler != handler) continue;
    return ButtonAt(elements, element.Scaler.UnitToPixel(element.Rect.CanvasCentre())) == button;
  }
  return false;
}

}  // namespace engine
