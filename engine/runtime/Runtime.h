#pragma once
// One game runtime: scene, frame loop, routines, time, random numbers, log, resources, input
// and the subsystems. Nothing here is global: tests build and drop runtimes freely.
//
// One frame: 1 input, then each of the frame's steps: 2 first-run hooks, 3 physics, 4 per-frame
// callbacks then button presses, 5 routines and delayed calls, 6 tweens, 7 rendering (in the last
// step only), 8 end-of-frame destruction. The frame's input is seen by all its steps: what is held
// stays held, what went down or up is seen by the first step alone. A frame whose input says the
// game is in the background runs only its input phase; a frame too short for a step is only
// drawn, and its input waits for the next frame that plays.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ScreenSize.h"
#include "engine/core/StepClock.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"

namespace engine {

class Runtime {
 public:
  explicit Runtime(std::filesystem::path dataRoot, std::uint64_t seed = 0);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // The runtime that singletons create themselves in; the most recently built one still alive.
  static Runtime* Active();

  // One frame of `seconds` of the platform's clock, played as whole steps of FrameTime::kStep
  // (FrameTime::kMaxSteps at most; time owed beyond that is dropped).
  void RunFrame(float seconds);
  // One frame of `steps` whole steps (at most FrameTime::kMaxSteps), as a record of a run gives
  // them: a replay plays each frame as the recorded one did, whatever its own clock says.
  void RunSteps(int steps);
  // One frame of a single step of `delta` seconds (clamped to FrameTime::kMaxDelta): tests.
  void Step(float delta);

  Scene& GetScene() { return _scene; }
  Scheduler& GetScheduler() { return _scheduler; }
  Log& GetLog() { return _log; }
  Trace& GetTrace() { return _trace; }
  Random& GetRandom() { return _random; }
  FrameTime& Time() { return _time; }
  const FrameTime& Time() const { return _time; }
  Input& GetInput() { return _input; }
  ResourceStore& Resources() { return _resources; }
  ComponentRegistry& Registry() { return _registry; }
  ScreenSize& Screen() { return _screen; }

  // Asks the platform loop to stop after this frame (the player quit, the window closed).
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  // Instantiates the template at `path` at the scene root; creation hooks have run on return.
  GameObject& Instantiate(const std::string& path);
  // A new scene from a template: objects that do not keep across scenes are destroyed first.
  GameObject& LoadScene(const std::string& path);

  template <class T, class... Args>
  T& AddSubsystem(std::vector<FramePhase> phases, Args&&... args) {
    auto subsystem = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *subsystem;
    for (FramePhase phase : phases) _phases[phase].push_back(subsystem.get());
    _subsystemsByType[std::type_index(typeid(T))] = subsystem.get();
    _subsystems.push_back(std::move(subsystem));
    return result;
  }
  template <class T>
  T* Find() const {
    auto it = _subsystemsByType.find(std::type_index(typeid(T)));
    return it == _subsystemsByType.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  void PlayFrame(int steps, float stepDelta);
  void PlayStep(float delta, bool drawn);
  void RunSubsystems(FramePhase phase);

  Runtime* _previousActive;
  bool _quitRequested = false;
  Log _log;
  Random _random;
  FrameTime _time;
  StepClock _clock;
  Trace _trace{_time};
  ScreenSize _screen;
  Input _input;
  ResourceStore _resources;
  ComponentRegistry _registry;
  Scheduler _scheduler;
  std::vector<std::unique_ptr<Subsystem>> _subsystems;
  std::map<FramePhase, std::vector<Subsystem*>> _phases;
  std::map<std::type_index, Subsystem*> _subsystemsByType;
  // Last member: its objects go first, while everything they may call still exists.
  Scene _scene;
};

}  // namespace engine
