// Turns the frame's pointer presses and releases into button presses: a button fires when a
// pointer that went down on it comes up on it; which button a pointer is on is HitTest's answer.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace engine {

class Button;
class Runtime;

class ButtonPresses {
 public:
  // Handles this frame's pointer events in order; the layout is taken afresh for each event,
  // since a handler may show, hide or destroy what the next one lands on.
  void Deliver(Runtime& runtime);

 private:
  void Handle(const Input::Pointer& pointer, Runtime& runtime);
  // Pressed while a pointer that went down on it is held, hover under the mouse, else normal.
  void UpdateLooks(Runtime& runtime);

  // The button each held pointer went down on (empty: it went down on none).
  std::map<long long, Ref<Button>> _downOn;
};

}  // namespace engine
