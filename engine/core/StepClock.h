#pragma once
// Turns frame times into whole simulation steps of FrameTime::kStep, so the game plays the same at
// any frame rate: a long frame plays several steps, a short one may play none, and the time left
// over waits for the next frame.

namespace engine {

class StepClock {
 public:
  // Adds a frame of `seconds` (at most FrameTime::kMaxDelta counts) and returns the steps it owes.
  int StepsFor(float seconds);
  // Time in the background is not owed to the game.
  void Forget() { _owed = 0.0; }

 private:
  double _owed = 0.0;
};

}  // namespace engine
