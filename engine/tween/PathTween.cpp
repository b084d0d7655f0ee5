/*
 * Moves a target along a Path and can turn it to face a point further on. Begin builds the path,
 * so it has to run before Apply or Finish, which both read it. Each of those sets the position
 * first and then hands the same point to Face.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/tween/Rotation.h"

namespace engine {

PathTween::PathTween(TweenTarget target, PathSettings settings, TweenTiming timing)
    : Tween(std::move(target), std::move(timing)), _settings(std::move(settings)) {
  Require(static_cast<bool>(Target().GetPosition), "path", "GetPosition");
  Require(static_cast<bool>(Target().SetPosition), "path", "SetPosition");
  // Face is the one place that sets a rotation, so a target without SetRotation is accepted when
  // there is no look-ahead.
  if (_settings.LookAhead) {
    Require(static_cast<bool>(Target().SetRotation), "look-ahead path", "SetRotation");
    if (*_settings.LookAhead < 0.f) throw std::invalid_argument("look-ahead must not be negative");
  }
  if (_settings.Resolution < 1) throw std::invalid_argument("path resolution must be at least 1");
}

float PathTween::Begin() {
  // The current position leads the list, so the path is never empty, and a first waypoint equal to
  // it is dropped by Path.
  std::vector<glm::vec3> points{Target().GetPosition()};
  points.insert(points.end(), _settings.Waypoints.begin(), _settings.Waypoints.end());
  _path.emplace(std::move(points), _settings.Kind, _settings.Resolution);
  return _path->Length();
}

void PathTween::Apply(float progress) {
  const glm::vec3 position = _path->PointAt(progress);
  Target().SetPosition(position);
  Face(progress, position);
}

void PathTween::Finish() {
  // The last waypoint is used as given, without sampling error. With no waypoints the path is just
  // its start point.
  const glm::vec3 end =
      _settings.Waypoints.empty() ? _path->PointAt(1.f) : _settings.Waypoints.back();
  Target().SetPosition(end);
  Face(1.f, end);
}

void PathTween::Face(float progress, const glm::vec3& position) {
  if (!_settings.LookAhead) return;
  // The look-ahead is a fraction of the path's length, not a distance: 0.1 at progress 0.95 is
  // capped to the end point.
  const glm::vec3 ahead = _path->PointAt(std::min(progress + *_settings.LookAhead, 1.f));
  // Too close to the point ahead (no look-ahead, or the end reached): face along the tangent.
  glm::vec3 direction = ahead - position;
  if (glm::length(direction) < 1e-4f) direction = _path->TangentAt(progress);
  // A path of no length has no direction; the target keeps its orientation.
  if (glm::length(direction) > 0.f) Target().SetRotation(LookRotation(direction));
}

}  // namespace engine
