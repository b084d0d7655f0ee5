#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/Easing.h"
#include "engine/tween/Path.h"

namespace engine {

// How long a tween runs and what happens at its end; shared by every kind of tween.
struct TweenTiming {
  // Seconds, used when Speed is empty.
  float Duration = 0.f;
  // Units per second (degrees per second for rotations); the duration then follows from the size
  // of the change, measured when the tween starts.
  std::optional<float> Speed{};
  // Seconds before the tween starts; its start value is read at the end of the delay.
  float Delay = 0.f;
  Ease Easing = Ease::Linear;
  std::function<void()> OnComplete{};
};

struct MoveSettings {
  glm::vec3 End{0.f};
  // End is an offset from the start value.
  bool Relative = false;
};

// Rotations are given in Euler degrees because speed is measured on them: the change of the Euler
// angles, each taken the short way round, as a vector length in degrees.
struct RotateSettings {
  glm::vec3 EndEuler{0.f};
};

struct PathSettings {
  // The path begins at the target's position when the tween starts and then passes through these.
  std::vector<glm::vec3> Waypoints{};
  PathKind Kind = PathKind::CatmullRom;
  int Resolution = 10;
  // When set, the target turns its +z along the path: with 0 along the tangent, otherwise toward
  // the point this fraction of the length further on.
  std::optional<float> LookAhead{};
};

}  // namespace engine
