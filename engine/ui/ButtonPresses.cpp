#include "engine/ui/ButtonPresses.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiElements.h"

namespace engine {

void ButtonPresses::Deliver(Runtime& runtime) {
  // Copied: a handler may touch the input it was delivered from.
  const std::vector<Input::Pointer> pointers = runtime.GetInput().PointerEvents();
  CollectUiElements(runtime.GetScene(), runtime.Screen(), _elements);
  for (const Input::Pointer& pointer : pointers) {
    // Only a press runs code that can change the layout; then it is taken again.
    if (Handle(pointer)) CollectUiElements(runtime.GetScene(), runtime.Screen(), _elements);
  }
  UpdateLooks(runtime);
}

void ButtonPresses::UpdateLooks(Runtime& runtime) {
  const Input& input = runtime.GetInput();
  const Button* hovered =
      input.MouseHovers() ? ButtonAt(_elements, input.MousePosition()) : nullptr;
  for (const UiElement& element : _elements) {
    Button* button = element.Object->GetComponent<Button>();
    if (!button) continue;
    bool held = false;
    for (const auto& [id, downOn] : _downOn) held = held || downOn.Get() == button;
    button->ShowLook(held                ? Button::Look::Pressed
                     : button == hovered ? Button::Look::Hover
                                         : Button::Look::Normal);
  }
}

bool ButtonPresses::Handle(const Input::Pointer& pointer) {
  Button* hit = ButtonAt(_elements, pointer.Position);
  if (!pointer.Released) {
    _downOn[pointer.Id] = hit ? RefTo(*hit) : Ref<Button>();
    return false;
  }
  auto it = _downOn.find(pointer.Id);
  if (it == _downOn.end()) return false;
  const Ref<Button> downOn = it->second;
  _downOn.erase(it);
  if (!hit || downOn.Get() != hit) return false;
  // The press may destroy the button; its memory stays until the call returns.
  const std::shared_ptr<Button> keep = downOn.Keep();
  hit->Press();
  return true;
}

}  // namespace engine
