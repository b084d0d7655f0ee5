#pragma once
// The play screen's count of crew brought home: "1/3", and a filled mark in each one's colour.

namespace Voidrift::UI {

class Ingame;

class IngameRescueCount {
 public:
  explicit IngameRescueCount(Ingame& screen) : _screen(screen) {}

  void UpdateRescueHud();

 private:
  Ingame& _screen;
};

}  // namespace Voidrift::UI
