#pragma once
// This frame's input: touches, mouse and keys. Window events and scripted input both arrive as
// InputEvents, so a test drives the game through the same path as a person.

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

enum class MouseButton { Left = 0, Right = 1 };

struct InputEvent {
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    MouseDown,
    MouseMove,
    MouseUp,
    KeyDown,
    KeyUp,
    FocusLost,
    FocusGained
  };
  Kind Type;
  long long Id = 0;          // finger id
  glm::vec2 Position{0.0f};  // window pixels from the left/top
  MouseButton Button = MouseButton::Left;
  std::string Key;  // "left", "right", "up", "down", "space", "escape", "m", ...
};

struct Touch {
  long long Id;
  glm::vec2 Position;
  bool Began;  // went down this frame
};

class Input {
 public:
  // Clears what went down or up, once it has been seen; held state stays.
  void ClearEdges();
  void Apply(const InputEvent& event);

  // The fingers down, in no particular order.
  const std::vector<Touch>& Touches() const { return _touches; }
  glm::vec2 MousePosition() const { return _mousePosition; }
  // Whether a mouse pointer is over the window to hover with: it has moved or pressed since the
  // last touch. A finger leaves nothing hovering where it lifted.
  bool MouseHovers() const { return _mouseHovers; }
  bool MouseHeld(MouseButton button) const { return _mouseHeld[Index(button)]; }
  bool MouseWentDown(MouseButton button) const { return _mouseDown[Index(button)]; }
  bool MouseWentUp(MouseButton button) const { return _mouseUp[Index(button)]; }
  bool KeyHeld(const std::string& key) const { return _keysHeld.count(key) > 0; }
  bool KeyWentDown(const std::string& key) const { return _keysDown.count(key) > 0; }
  bool AnyKeyWentDown() const { return !_keysDown.empty(); }
  bool HasFocus() const { return _focused; }
  // A finger was the last thing to press, with no mouse or key since: the player plays by touch.
  bool TouchIsLatest() const { return _touchIsLatest; }

  // Presses and releases of this frame, in order, for buttons: position and whether it was a
  // release (a tap fires on release inside the button it began on).
  struct Pointer {
    glm::vec2 Position;
    bool Released;
    long long Id;  // finger id, or -1 for the mouse
  };
  const std::vector<Pointer>& PointerEvents() const { return _pointerEvents; }

 private:
  static int Index(MouseButton button) { return static_cast<int>(button); }

  std::vector<Touch> _touches;
  std::unordered_map<long long, std::size_t> _touchIndex;  // id -> place in _touches
  glm::vec2 _mousePosition{0.0f};
  bool _mouseHovers = false;
  bool _mouseHeld[2] = {false, false};
  bool _mouseDown[2] = {false, false};
  bool _mouseUp[2] = {false, false};
  std::set<std::string> _keysHeld;
  std::set<std::string> _keysDown;
  std::vector<Pointer> _pointerEvents;
  bool _focused = true;
  bool _touchIsLatest = false;
};

}  // namespace engine
