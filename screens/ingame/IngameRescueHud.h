#pragma once
// The play screen's count of crew brought home ("1/3", a filled mark in each one's colour) and
// the time played ("m:ss"), and under them who is in tow.

namespace Player {
class AbstractRefugee;
}

namespace Voidrift::UI {

class Ingame;

class IngameRescueHud {
 public:
  explicit IngameRescueHud(Ingame& screen) : _screen(screen) {}

  // Play time: counts only while the play state ticks the screen.
  void Tick(float delta);
  void UpdateRescueHud();

 private:
  void ShowTow(const Player::AbstractRefugee* towed);

  Ingame& _screen;
  // Seconds of play the screen has been ticked for: the elapsed time it shows.
  float _playSeconds = 0.0f;
};

}  // namespace Voidrift::UI
