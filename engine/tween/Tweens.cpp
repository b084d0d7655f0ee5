/*
 * Starts tweens on scene transforms and drives them from the frame phases. Each adder binds the
 * transform as a local or world target, wraps the completion callback with Guarded and passes both
 * to the runner. A tween is marked due at StepStart and advances in the Tweens phase, so the first
 * must run before the second.
 */
#include "engine/tween/Tweens.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/FatalError.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TransformTargets.h"

namespace engine {

TweenHandle Tweens::MoveLocal(Transform& transform, const glm::vec3& end, TweenTiming timing,
                              Component* owner) {
  return _runner.Move(LocalTarget(transform, owner), {end}, Guarded(std::move(timing)));
}

TweenHandle Tweens::Move(Transform& transform, const glm::vec3& endWorld, TweenTiming timing,
                         Component* owner) {
  return _runner.Move(WorldTarget(transform, owner), {endWorld}, Guarded(std::move(timing)));
}

TweenHandle Tweens::RotateLocal(Transform& transform, const glm::vec3& endEuler, TweenTiming timing,
                                Component* owner) {
  return _runner.Rotate(LocalTarget(transform, owner), {endEuler}, Guarded(std::move(timing)));
}

TweenHandle Tweens::LocalPath(Transform& transform, std::vector<glm::vec3> waypoints, PathKind kind,
                              int resolution, std::optional<float> lookAhead, TweenTiming timing,
                              Component* owner) {
  PathSettings settings{std::move(waypoints), kind, resolution, lookAhead};
  return _runner.FollowPath(LocalTarget(transform, owner), std::move(settings),
                            Guarded(std::move(timing)));
}

// Holding skips just the step: tweens are still marked due, and since their clocks grow only by
// the deltas passed to Step, they resume without a jump.
void Tweens::RunPhase(FramePhase phase, Runtime& runtime) {
  if (phase == FramePhase::StepStart) _runner.BeginFrame();
  if (phase == FramePhase::Tweens && !_held) _runner.Step(runtime.Time().Delta);
}

TweenTiming Tweens::Guarded(TweenTiming timing) const {
  // An empty callback stays empty; once wrapped it would count as set, and calling it would put a
  // std::bad_function_call in the log.
  if (!timing.OnComplete) return timing;
  // A failing callback would otherwise end the step and hold back every later tween.
  timing.OnComplete = [&log = _log, action = std::move(timing.OnComplete)] {
    try {
      action();
    } catch (const FatalError&) {
      // Passes out through Step, so a fatal error does stop the frame's remaining tweens.
      throw;
    } catch (const std::exception& e) {
      log.Write(std::string("tween callback failed: ") + e.what());
    }
  };
  return timing;
}

Tweens& InstallTweens(Runtime& runtime) {
  if (Tweens* installed = runtime.Find<Tweens>()) return *installed;
  return runtime.AddSubsystem<Tweens>({FramePhase::StepStart, FramePhase::Tweens},
                                      runtime.GetLog());
}

}  // namespace engine
