#include "screens/ingame/IngameSteering.h"

#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiSystem.h"
#include "screens/Ingame.h"
#include "screens/SteeringBits.h"

namespace Voidrift::UI {

namespace {

bool IsOnButton(const engine::Runtime& runtime, glm::vec2 pixel) {
  const engine::UiSystem* ui = runtime.Find<engine::UiSystem>();
  return ui && ui->IsButtonAt(pixel);
}

}  // namespace

int IngameSteering::TouchEvent() {
  engine::Runtime& runtime = _screen.GetRuntime();
  // A finger on the pause button presses it; it must not turn the astronaut as well.
  std::vector<engine::Touch> steering = runtime.GetInput().Touches();
  if (const engine::UiSystem* ui = runtime.Find<engine::UiSystem>(); ui && !steering.empty()) {
    // One layout for every finger: nothing runs between them.
    const std::vector<engine::UiElement>& layout = ui->LayOut();
    std::erase_if(steering, [&layout](const engine::Touch& touch) {
      return engine::ButtonAt(layout, touch.Position) != nullptr;
    });
  }
  const int bits = TouchBits(steering, runtime.Screen().Width);
  _screen.TouchDelegate.Invoke(bits);
  return bits;
}

int IngameSteering::InputEvent(int touchBits) {
  // This report comes last and is the one the play state keeps, so it carries the touches and
  // the steering keys too: a touch screen holds no mouse button.
  engine::Runtime& runtime = _screen.GetRuntime();
  const engine::Input& input = runtime.GetInput();
  const bool clicking = input.MouseHeld(engine::MouseButton::Left) &&
                        !input.MouseHeld(engine::MouseButton::Right) &&
                        IsOnButton(runtime, input.MousePosition());
  const int mouseBits = clicking ? 0 : MouseBits(input, runtime.Screen().Width);
  const int bits = touchBits | mouseBits | KeyBits(input);
  _screen.TouchDelegate.Invoke(bits);
  return bits;
}

}  // namespace Voidrift::UI
