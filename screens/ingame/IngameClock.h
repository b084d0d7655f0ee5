#pragma once
// The play screen's time played, "m:ss": play time only, counted while the play state ticks the
// screen.

namespace Voidrift::UI {

class Ingame;

class IngameClock {
 public:
  explicit IngameClock(Ingame& screen) : _screen(screen) {}

  void Tick(float delta);

 private:
  Ingame& _screen;
  float _playSeconds = 0.0f;
};

}  // namespace Voidrift::UI
