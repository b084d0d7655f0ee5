#pragma once
// The play screen's steering: each frame's touches, then those with the mouse and the keys,
// reported as steering bits through the screen's TouchDelegate.

namespace Voidrift::UI {

class Ingame;

class IngameSteering {
 public:
  explicit IngameSteering(Ingame& screen) : _screen(screen) {}

  // Returns the bits it reported, for the mouse report that follows.
  int TouchEvent();
  // Returns the bits it reported: touches, mouse and keys together.
  int InputEvent(int touchBits);

 private:
  Ingame& _screen;
};

}  // namespace Voidrift::UI
