#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
  for (Touch& touch : _touches) touch.Began = false;
  _mouseDown[0] = _mouseDown[1] = false;
  _mouseUp[0] = _mouseUp[1] = false;
  _keysDown.clear();
  _pointerEvents.clear();
}

void Input::Apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.Type) {
    case Kind::TouchDown: {
      auto it = std::find_if(_touches.begin(), _touches.end(),
                             [&](const Touch& t) { return t.Id == event.Id; });
      if (it == _touches.end()) {
        _touches.push_back({event.Id, event.Position, true});
      } else {
        it->Position = event.Position;
      }
      _pointerEvents.push_back({event.Position, false, event.Id});
      break;
    }
    case Kind::TouchMove:
      for (Touch& touch : _touches) {
        if (touch.Id == event.Id) touch.Position = event.Position;
      }
      break;
    case Kind::TouchUp: {
      auto it = std::find_if(_touches.begin(), _touches.end(),
                             [&](const Touch& t) { return t.Id == event.Id; });
      if (it != _touches.end()) {
        _pointerEvents.push_back({it->Position, true, event.Id});
        _touches.erase(it);
      }
      break;
    }
    case Kind::MouseDown:
      _mousePosition = event.Position;
      _mouseHeld[Index(event.Button)] = true;
      _mouseDown[Index(event.Button)] = true;
      if (event.Button == MouseButton::Left) _pointerEvents.push_back({event.Position, false, -1});
      break;
    case Kind::MouseMove:
      _mousePosition = event.Position;
      break;
    case Kind::MouseUp:
      _mouseHeld[Index(event.Button)] = false;
      _mouseUp[Index(event.Button)] = true;
      if (event.Button == MouseButton::Left) _pointerEvents.push_back({_mousePosition, true, -1});
      break;
    case Kind::KeyDown:
      if (_keysHeld.insert(event.Key).second) _keysDown.insert(event.Key);
      break;
    case Kind::KeyUp:
      _keysHeld.erase(event.Key);
      break;
    case Kind::FocusLost:
      _focused = false;
      break;
    case Kind::FocusGained:
      _focused = true;
      break;
  }
}

}  // namespace engine
