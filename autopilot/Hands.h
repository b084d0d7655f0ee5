#pragma once
// The pilot's fingers on the screen: one held on each half for steering, one for button taps.
// Everything goes through the input pump, as a person's touches do.

#include <optional>

#include <glm/vec2.hpp>

#include "autopilot/Steering.h"

namespace engine {
class InputPump;
struct ScreenSize;
}  // namespace engine

namespace Autopilot {

class Hands {
 public:
  explicit Hands(engine::InputPump& pump) : _pump(pump) {}

  // Holds the fingers a stick position needs for the next frame, lifting the others.
  void Steer(Stick stick, const engine::ScreenSize& screen);
  // Touch down on `at` in the next frame, up in the one after (a button fires on release).
  void Tap(glm::vec2 at);
  // Lifts the tap finger if it went down last time; true while a tap is under way.
  bool FinishTap();

 private:
  void Hold(long long finger, bool& held, bool wanted, glm::vec2 at);

  // Far from the ids of the window's fingers and of scripted presses.
  static constexpr long long kLeftFinger = 7001;
  static constexpr long long kRightFinger = 7002;
  static constexpr long long kTapFinger = 7003;

  engine::InputPump& _pump;
  bool _leftHeld = false;
  bool _rightHeld = false;
  bool _tapDown = false;
};

}  // namespace Autopilot
