#include "engine/platform/InputPump.h"

#include "engine/runtime/Runtime.h"

namespace engine {

void InputPump::RunPhase(FramePhase phase, Runtime& runtime) {
  if (phase != FramePhase::Input) return;
  Input& input = runtime.GetInput();
  input.ClearEdges();
  if (_releasePressNextFrame) {
    _releasePressNextFrame = false;
    input.Apply({InputEvent::Kind::TouchUp, kPressFinger, {}, MouseButton::Left, {}});
  }
  for (const InputEvent& event : _queued) input.Apply(event);
  _queued.clear();
  // A frame too short for a step has no input phase: its lines come with the next frame's.
  const std::uint64_t frame = runtime.Time().Frame;
  for (std::uint64_t due = _scriptedThrough + 1; due <= frame; ++due) {
    if (const auto* steps = _script.StepsFor(due)) {
      for (const ScriptedStep& step : *steps) ApplyScripted(step, runtime);
    }
  }
  _scriptedThrough = frame;
}

void InputPump::ApplyScripted(const ScriptedStep& step, Runtime& runtime) {
  if (step.PressHandler.empty()) {
    runtime.GetInput().Apply(step.Event);
    return;
  }
  std::optional<glm::vec2> centre = _locateButton ? _locateButton(step.PressHandler) : std::nullopt;
  if (!centre) {
    runtime.GetLog().Write("press " + step.PressHandler + ": no active button is bound to it");
    return;
  }
  runtime.GetInput().Apply(
      {InputEvent::Kind::TouchDown, kPressFinger, *centre, MouseButton::Left, {}});
  _releasePressNextFrame = true;
}

}  // namespace engine
