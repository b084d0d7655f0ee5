#include "engine/runtime/Runtime.h"

#include <algorithm>

#include "engine/runtime/Instantiator.h"

namespace engine {

namespace {
// The runtime that singletons create themselves in. Set for a runtime's whole life and given
// back to the previous one when it goes, so runtimes can nest in tests.
Runtime* gActive = nullptr;
}  // namespace

Runtime* Runtime::Active() {
  return gActive;
}

Runtime::Runtime(std::filesystem::path dataRoot, std::uint64_t seed)
    : _previousActive(gActive),
      _random(seed),
      _resources(std::move(dataRoot)),
      _scheduler(_log),
      _scene(*this, _time, _log, _scheduler) {
  gActive = this;
}

Runtime::~Runtime() {
  _scene.DestroyAll();
  // Unlinked from wherever it stands: a runtime replaced by assigning a new one goes after it.
  if (gActive == this) {
    gActive = _previousActive;
    return;
  }
  for (Runtime* younger = gActive; younger; younger = younger->_previousActive) {
    if (younger->_previousActive == this) {
      younger->_previousActive = _previousActive;
      return;
    }
  }
}

void Runtime::RunFrame(float seconds) {
  PlayFrame(_clock.StepsFor(seconds), FrameTime::kStep);
}

void Runtime::RunSteps(int steps) {
  PlayFrame(std::clamp(steps, 0, FrameTime::kMaxSteps), FrameTime::kStep);
}

void Runtime::Step(float delta) {
  PlayFrame(1, std::clamp(delta, 0.0f, FrameTime::kMaxDelta));
}

void Runtime::PlayFrame(int steps, float stepDelta) {
  _time.Frame += 1;
  _time.StepsThisFrame = 0;
  _time.FrameSteps = steps;
  if (steps == 0) {
    if (_input.HasFocus()) RunSubsystems(FramePhase::Render);
    return;
  }
  RunSubsystems(FramePhase::Input);
  if (!_input.HasFocus()) {
    // In the background nothing advances, so coming back is no jump in game time.
    _time.Delta = 0.0f;
    _clock.Forget();
    return;
  }
  for (int step = 0; step < steps; ++step) {
    // Held input stays held; a key or a tap went down once, in the frame's first step.
    if (step > 0) _input.ClearEdges();
    PlayStep(stepDelta, step + 1 == steps);
  }
}

void Runtime::PlayStep(float delta, bool drawn) {
  _time.Step += 1;
  _time.StepsThisFrame += 1;
  _time.Delta = delta;
  _time.Time += _time.Delta;
  _scheduler.BeginFrame(_time.Step, _time.Time);

  RunSubsystems(FramePhase::StepStart);
  _scene.RunFirstRuns();
  RunSubsystems(FramePhase::FirstRun);
  RunSubsystems(FramePhase::Physics);
  _scene.RunFrameCallbacks(_time.Delta);
  RunSubsystems(FramePhase::FrameCallbacks);
  RunSubsystems(FramePhase::AfterCallbacks);
  _scheduler.RunDue();
  RunSubsystems(FramePhase::Routines);
  RunSubsystems(FramePhase::Tweens);
  if (drawn) RunSubsystems(FramePhase::Render);
  _scene.RunDestruction(_time.Time);
  RunSubsystems(FramePhase::Destruction);
}

void Runtime::RunSubsystems(FramePhase phase) {
  auto it = _phases.find(phase);
  if (it == _phases.end()) return;
  for (Subsystem* subsystem : it->second) subsystem->RunPhase(phase, *this);
}

GameObject& Runtime::Instantiate(const std::string& path) {
  return InstantiateTemplate(*this, path, nullptr);
}

GameObject& Runtime::LoadScene(const std::string& path) {
  _scene.UnloadObjects();
  return InstantiateTemplate(*this, path, nullptr);
}

}  // namespace engine
