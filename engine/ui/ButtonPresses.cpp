#include "engine/ui/ButtonPresses.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiElements.h"

namespace engine {

void ButtonPresses::Deliver(Runtime& runtime) {
  // Copied: a handler may touch the input it was delivered from.
  const std::vector<Input::Pointer> pointers = runtime.GetInput().PointerEvents();
  for (const Input::Pointer& pointer : pointers) Handle(pointer, runtime);
  UpdateLooks(runtime);
}

void ButtonPresses::UpdateLooks(Runtime& runtime) {
  const std::vector<UiElement> elements = CollectUiElements(runtime.GetScene(), runtime.Screen());
  const Button* hovered = ButtonAt(elements, runtime.GetInput().MousePosition());
  for (const UiElement& element : elements) {
    Button* button = element.Object->GetComponent<Button>();
    if (!button) continue;
    bool held = false;
    for (const auto& [id, downOn] : _downOn) held = held || downOn.Get() == button;
    button->ShowLook(held                ? Button::Look::Pressed
                     : button == hovered ? Button::Look::Hover
                                         : Button::Look::Normal);
  }
}

void ButtonPresses::Handle(const Input::Pointer& pointer, Runtime& runtime) {
  Button* hit = ButtonAt(CollectUiElements(runtime.GetScene(), runtime.Screen()), pointer.Position);
  if (!pointer.Released) {
    _downOn[pointer.Id] = hit ? RefTo(*hit) : Ref<Button>();
    return;
  }
  auto it = _downOn.find(pointer.Id);
  if (it == _downOn.end()) return;
  const Ref<Button> downOn = it->second;
  _downOn.erase(it);
  if (!hit || downOn.Get() != hit) return;
  // The press may destroy the button; its memory stays until the call returns.
  const std::shared_ptr<Button> keep = downOn.Keep();
  hit->Press();
}

}  // namespace engine
