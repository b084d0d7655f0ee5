#pragma once
// The play screen's teaching, by doing: a small box under the astronaut asks for one thing at a
// time (hold the left half: it turns; the right half; both: it moves; worded for A, D, W and the
// mouse unless a finger was the last to touch) and moves on once it has been done. Done, it tells
// the play state, which starts play, and it is remembered in the player's storage beside the best
// time, so it is never shown again unless asked for (the pause popup, settings). Its skip button
// tells the play state too, without remembering.

#include <string>

namespace engine {
class Runtime;
}

namespace Voidrift::UI {

class Ingame;

class IngameTutorial {
 public:
  // The record kept once the teaching has been done.
  static constexpr const char* RECORD = "tutorial-done";
  // How long each step's touch must be held, in seconds of the screen's own frames.
  static constexpr float TURN_HOLD = 0.6f;
  static constexpr float PUSH_HOLD = 1.0f;

  explicit IngameTutorial(Ingame& screen) : _screen(screen) {}

  // The teaching has been done in an earlier game.
  static bool Remembered(const engine::Runtime& runtime);
  // Asked for again from the title: the next game teaches from the first step.
  static void Forget(engine::Runtime& runtime);

  // From the first step, shown.
  void Begin();
  // The steering bits of this frame (1 left, 2 right, 3 both); counts only while the box shows.
  void Update(int bits, float delta);
  void OnClickTutorialExit();
  void CloseTutorialPopup();

 private:
  void ShowStep();
  void Finish();

  Ingame& _screen;
  int _step = 0;
  float _held = 0.0f;
  bool _byTouch = false;  // the wording shown is the touch one
};

}  // namespace Voidrift::UI
