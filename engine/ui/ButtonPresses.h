// Turns the frame's pointer presses and releases into button presses: a button fires when a
// pointer that went down on it comes up on it; which button a pointer is on is HitTest's answer.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/UiElements.h"

namespace engine {

class Button;
class Runtime;

class ButtonPresses {
 public:
  // Handles this frame's pointer events in order; the layout is taken afresh after each press,
  // since a handler may show, hide or destroy what the next event lands on.
  void Deliver(Runtime& runtime);

 private:
  // True when a button was pressed (its handler has run).
  bool Handle(const Input::Pointer& pointer);
  // Pressed while a pointer that went down on it is held, hover under the mouse, else normal.
  void UpdateLooks(Runtime& runtime);

  // The button each held pointer went down on (empty: it went down on none).
  std::map<long long, Ref<Button>> _downOn;
  // The layout the events are handled on, kept between frames for its room.
  std::vector<UiElement> _elements;
};

}  // namespace engine
