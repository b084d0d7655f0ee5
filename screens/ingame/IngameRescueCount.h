#pragma once
// The play screen's count of crew brought home ("1/3", a filled mark in each one's colour), and
// under it who is in tow.

namespace Player {
class AbstractRefugee;
}

namespace Voidrift::UI {

class Ingame;

class IngameRescueCount {
 public:
  explicit IngameRescueCount(Ingame& screen) : _screen(screen) {}

  void UpdateRescueHud();

 private:
  void ShowTow(const Player::AbstractRefugee* towed);

  Ingame& _screen;
};

}  // namespace Voidrift::UI
