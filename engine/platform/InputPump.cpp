/*
 * Runs the input phase of a frame: clears the edges, lifts a scripted press, then applies queued
 * events and the script's steps. Both kinds go through Apply, which feeds the game's input and the
 * record alike, so the recorded text and the replay link cover scripted input too.
 */
#include "engine/platform/InputPump.h"

#include "engine/input/ReplayLink.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void InputPump::RunPhase(FramePhase phase, Runtime& runtime) {
  if (phase != FramePhase::Input) return;
  const std::uint64_t frame = runtime.Time().Frame;
  _record.BeginFrame(frame, runtime.Time().FrameSteps, runtime.Screen());
  runtime.GetInput().ClearEdges();
  // Lifted before this frame's events, so a new scripted press finds the finger free again.
  if (_releasePressNextFrame) {
    _releasePressNextFrame = false;
    Apply({InputEvent::Kind::TouchUp, kPressFinger, {}, MouseButton::Left, {}}, runtime);
  }
  if (!Replays(frame)) {
    for (const InputEvent& event : _queued) Apply(event, runtime);
  }
  // Cleared even when a replay ignored them, so live events never pile up for a later frame.
  _queued.clear();
  // A frame too short for a step has no input phase: its lines come with the next frame's.
  for (std::uint64_t due = _scriptedThrough + 1; due <= frame; ++due) {
    // With frame 4 done and frame 7 now, the steps of 5, 6 and 7 run in that order.
    if (const auto* steps = _script.StepsFor(due)) {
      for (const ScriptedStep& step : *steps) ApplyScripted(step, runtime);
    }
  }
  _scriptedThrough = frame;
}

void InputPump::SetRunIdentity(std::uint64_t seed, std::string dataHash,
                               std::map<std::string, std::string> appOptions) {
  _seed = seed;
  _dataHash = std::move(dataHash);
  _appOptions = std::move(appOptions);
}

std::string InputPump::RecordText(std::uint64_t lastFrame) const {
  return _record.Text(_seed, _dataHash, lastFrame, _appOptions);
}

std::string InputPump::ReplayLinkValue(std::uint64_t lastFrame) const {
  return MakeReplayLink(_seed, _dataHash, RecordText(lastFrame));
}

void InputPump::Apply(const InputEvent& event, Runtime& runtime) {
  runtime.GetInput().Apply(event);
  _record.Add(event);
}

void InputPump::ApplyScripted(const ScriptedStep& step, Runtime& runtime) {
  if (step.PressHandler.empty()) {
    Apply(step.Event, runtime);
    return;
  }
  std::optional<glm::vec2> centre = _locateButton ? _locateButton(step.PressHandler) : std::nullopt;
  // Nothing went down, so no release is scheduled either.
  if (!centre) {
    runtime.GetLog().Write("press " + step.PressHandler + ": no active button is bound to it");
    return;
  }
  Apply({InputEvent::Kind::TouchDown, kPressFinger, *centre, MouseButton::Left, {}}, runtime);
  _releasePressNextFrame = true;
}

}  // namespace engine
