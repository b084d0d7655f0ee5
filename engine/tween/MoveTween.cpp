/*
 * Moves a target along a line whose two ends are fixed in Begin; Apply mixes between them and
 * Finish writes the end itself, free of rounding.
 */
#include "engine/tween/MoveTween.h"

#include <utility>

#include <glm/geometric.hpp>

namespace engine {

MoveTween::MoveTween(TweenTarget target, MoveSettings settings, TweenTiming timing)
    : Tween(std::move(target), std::move(timing)), _settings(settings) {
  Require(static_cast<bool>(Target().GetPosition), "move", "GetPosition");
  Require(static_cast<bool>(Target().SetPosition), "move", "SetPosition");
}

float MoveTween::Begin() {
  _start = Target().GetPosition();
  // A relative end is an offset: start (1, 0, 0) with End (2, 0, 0) stops at (3, 0, 0).
  _end = _settings.Relative ? _start + _settings.End : _settings.End;
  return glm::distance(_start, _end);
}

void MoveTween::Apply(float progress) {
  Target().SetPosition(glm::mix(_start, _end, progress));
}

void MoveTween::Finish() {
  Target().SetPosition(_end);
}

}  // namespace engine
