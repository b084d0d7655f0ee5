/*
 * Folds events one by one into the state the game asks about. Held buttons, keys and fingers last
 * until their release, while edges and pointer events pile up until ClearEdges, which has to run
 * before the next frame's events are applied. _touches and _touchIndex change together, so that an
 * id leads to its finger's place.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::ClearEdges() {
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
      _mouseHovers = false;
      _touchIsLatest = true;
      // A second down for a finger already held only moves it: no second entry, and Began is not
      // set again.
      const auto [entry, added] = _touchIndex.try_emplace(event.Id, _touches.size());
      if (added) {
        _touches.push_back({event.Id, event.Position, true});
      } else {
        _touches[entry->second].Position = event.Position;
      }
      _pointerEvents.push_back({event.Position, false, event.Id});
      break;
    }
    case Kind::TouchMove:
      if (auto entry = _touchIndex.find(event.Id); entry != _touchIndex.end())
        _touches[entry->second].Position = event.Position;
      break;
    case Kind::TouchUp: {
      auto entry = _touchIndex.find(event.Id);
      if (entry == _touchIndex.end()) break;
      const std::size_t index = entry->second;
      _pointerEvents.push_back({_touches[index].Position, true, event.Id});
      _touchIndex.erase(entry);
      // The last touch takes the lifted one's place, so a lift costs the same with any number
      // of fingers down.
      if (index + 1 != _touches.size()) {
        _touches[index] = _touches.back();
        // With fingers 7, 8 and 9 in places 0 to 2, lifting 7 puts 9 in place 0, and its index has
        // to follow.
        _touchIndex[_touches[index].Id] = index;
      }
      _touches.pop_back();
      break;
    }
    case Kind::MouseDown:
      _mousePosition = event.Position;
      _mouseHovers = true;
      _touchIsLatest = false;
      _mouseHeld[Index(event.Button)] = true;
      _mouseDown[Index(event.Button)] = true;
      if (event.Button == MouseButton::Left) _pointerEvents.push_back({event.Position, false, -1});
      break;
    case Kind::MouseMove:
      _mousePosition = event.Position;
      _mouseHovers = true;
      _touchIsLatest = false;
      break;
    case Kind::MouseUp:
      _mouseHeld[Index(event.Button)] = false;
      _mouseUp[Index(event.Button)] = true;
      // The release happens at the last known position; the event's own is not read.
      if (event.Button == MouseButton::Left) _pointerEvents.push_back({_mousePosition, true, -1});
      break;
    case Kind::KeyDown:
      _touchIsLatest = false;
      // Repeated downs of a held key do not count as new presses.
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
