#pragma once
// The play screen's tutorial popup: up when play begins, its exit button tells the play state,
// which then closes it and starts play.

namespace Voidrift::UI {

class Ingame;

class IngameTutorial {
 public:
  explicit IngameTutorial(Ingame& screen) : _screen(screen) {}

  void OnClickTutorialExit();
  void CloseTutorialPopup();

 private:
  Ingame& _screen;
};

}  // namespace Voidrift::UI
