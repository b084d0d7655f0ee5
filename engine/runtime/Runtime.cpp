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
  gActive = _previousActive;
}

void Runtime::Step(float delta) {
  _time.Frame += 1;
  RunSubsystems(FramePhase::Input);
  if (!_input.HasFocus()) {
    // In the background nothing advances, so coming back is no jump in game time.
    _time.Delta = 0.0f;
    return;
  }
  _time.Delta = std::clamp(delta, 0.0f, FrameTime::kMaxDelta);
  _time.Time += _time.Delta;
  _scheduler.BeginFrame(_time.Frame, _time.Time);

  _scene.RunFirstRuns();
  RunSubsystems(FramePhase::FirstRun);
  RunSubsystems(FramePhase::Physics);
  _scene.RunFrameCallbacks(_time.Delta);
  RunSubsystems(FramePhase::FrameCallbacks);
  RunSubsystems(FramePhase::AfterCallbacks);
  _scheduler.RunDue();
  RunSubsystems(FramePhase::Routines);
  RunSubsystems(FramePhase::Tweens);
  RunSubsystems(FramePhase::Render);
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
