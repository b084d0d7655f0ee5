/*
 * Turns a target between two quaternions set in Begin. Apply interpolates along the shorter arc,
 * and Finish sets the end rotation exactly.
 */
#include "engine/tween/RotateTween.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Rotation.h"

namespace engine {

namespace {

// Maps an angle difference into [-180, 180): the short way round.
float WrapDegrees(float degrees) {
  // For example, 270 becomes 270 - 360 * 1 = -90, while 180 becomes -180.
  return degrees - 360.f * std::floor((degrees + 180.f) / 360.f);
}

}  // namespace

RotateTween::RotateTween(TweenTarget target, RotateSettings settings, TweenTiming timing)
    : Tween(std::move(target), std::move(timing)), _settings(settings) {
  Require(static_cast<bool>(Target().GetRotation), "rotate", "GetRotation");
  Require(static_cast<bool>(Target().SetRotation), "rotate", "SetRotation");
}

float RotateTween::Begin() {
  _start = Target().GetRotation();
  _end = EulerToQuat(_settings.EndEuler);
  // The returned size is the length of the wrapped per-axis Euler changes in degrees, which can
  // differ from the angle the slerp really covers.
  const glm::vec3 change = _settings.EndEuler - QuatToEuler(_start);
  return glm::length(
      glm::vec3(WrapDegrees(change.x), WrapDegrees(change.y), WrapDegrees(change.z)));
}

void RotateTween::Apply(float progress) {
  Target().SetRotation(SlerpShortest(_start, _end, progress));
}

void RotateTween::Finish() {
  Target().SetRotation(_end);
}

}  // namespace engine
