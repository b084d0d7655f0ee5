#pragma once
// The tweens of a runtime: scene transforms moved and turned over time, advanced in the tween
// phase of every frame. A tween added in frame N first moves in frame N+1, so a tween of d
// seconds ends in the frame a routine waiting d seconds from the same frame resumes.
//
//   Tweens& tweens = *runtime.Find<Tweens>();
//   tweens.MoveLocal(member, end, timing);        // ends with member's object
//   tweens.LocalPath(player, points, PathKind::CatmullRom, 10, 0.f, timing, this);  // and with
//   this
//
// A tween ends without its completion callback once its transform's object is destroyed, or,
// when an owner component is given, once that component is destroyed (a cutscene cut short).
// A callback that throws is written to the log; the other tweens carry on.

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Subsystem.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class Component;
class Log;
class Transform;

class Tweens final : public Subsystem {
 public:
  explicit Tweens(Log& log) : _log(log) {}

  // The adders throw std::invalid_argument for bad timing or path settings.
  TweenHandle MoveLocal(Transform& transform, const glm::vec3& end, TweenTiming timing,
                        Component* owner = nullptr);
  TweenHandle Move(Transform& transform, const glm::vec3& endWorld, TweenTiming timing,
                   Component* owner = nullptr);
  // To local Euler angles in degrees, each angle the short way round.
  TweenHandle RotateLocal(Transform& transform, const glm::vec3& endEuler, TweenTiming timing,
                          Component* owner = nullptr);
  // Along a path in the parent's space that begins at the current local position. With a
  // look-ahead the transform turns its local +z along the path (see PathSettings::LookAhead).
  TweenHandle LocalPath(Transform& transform, std::vector<glm::vec3> waypoints, PathKind kind,
                        int resolution, std::optional<float> lookAhead, TweenTiming timing,
                        Component* owner = nullptr);

  // Ends the tween without its callback.
  void Kill(TweenHandle handle) { _runner.Kill(handle); }
  bool IsRunning(TweenHandle handle) const { return _runner.IsRunning(handle); }
  std::size_t Count() const { return _runner.Count(); }

  // Held tweens stand still where they are until let go (a paused game).
  void SetHeld(bool held) { _held = held; }
  bool IsHeld() const { return _held; }

  void RunPhase(FramePhase phase, Runtime& runtime) override;

 private:
  TweenTiming Guarded(TweenTiming timing) const;

  Log& _log;
  TweenRunner _runner;
  bool _held = false;
};

// Adds the tween subsystem to the runtime once; later calls leave it as it is.
Tweens& InstallTweens(Runtime& runtime);

}  // namespace engine
