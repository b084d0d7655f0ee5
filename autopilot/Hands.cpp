/*
 * Turns stick positions and taps into touch events queued on the input pump. Steering queues only
 * changes, by comparing the fingers wanted with those held. A tap first lifts both steering
 * fingers, and its own finger stays down until the caller calls FinishTap.
 */
#include "autopilot/Hands.h"

#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"

namespace Autopilot {

namespace {

engine::InputEvent Touch(engine::InputEvent::Kind kind, long long finger, glm::vec2 at) {
  engine::InputEvent event{};
  event.Type = kind;
  event.Id = finger;
  event.Position = at;
  return event;
}

}  // namespace

void Hands::Steer(Stick stick, const engine::ScreenSize& screen) {
  // Mid-height, a quarter in from each side: clear of the gauge, the option button and the box.
  const float y = static_cast<float>(screen.Height) * 0.5f;
  const float width = static_cast<float>(screen.Width);
  const bool left = stick == Stick::Left || stick == Stick::Forward;
  const bool right = stick == Stick::Right || stick == Stick::Forward;
  // On a screen 800 wide the fingers go to x 200 and 600; Forward holds both.
  Hold(kLeftFinger, _leftHeld, left, {width * 0.25f, y});
  Hold(kRightFinger, _rightHeld, right, {width * 0.75f, y});
}

void Hands::Tap(glm::vec2 at) {
  // No finger is wanted, so the size affects only where the lifts are reported.
  Steer(Stick::None, {});
  _pump.Queue(Touch(engine::InputEvent::Kind::TouchDown, kTapFinger, at));
  _tapDown = true;
}

bool Hands::FinishTap() {
  if (!_tapDown) return false;
  _pump.Queue(Touch(engine::InputEvent::Kind::TouchUp, kTapFinger, {}));
  _tapDown = false;
  return true;
}

void Hands::Hold(long long finger, bool& held, bool wanted, glm::vec2 at) {
  // A finger already held gets no new event, even if its position has changed.
  if (wanted == held) return;
  _pump.Queue(
      Touch(wanted ? engine::InputEvent::Kind::TouchDown : engine::InputEvent::Kind::TouchUp,
            finger, at));
  held = wanted;
}

}  // namespace Autopilot
