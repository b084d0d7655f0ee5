#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

enum class PathKind { CatmullRom, Linear };

// A curve through waypoints, flattened into a polyline so that positions can be looked up by arc
// length: a tween that advances the distance evenly then moves at an even speed.
//
// CatmullRom is the uniform spline (tension 0.5) through every waypoint; the end segments repeat
// the end points as their outer control points. A waypoint equal to the one before it is dropped:
// the spline would otherwise swing back and forth between the two copies.
class Path {
 public:
  // waypoints include the start point; resolution is the number of samples per segment.
  // Throws std::invalid_argument for no waypoints or a resolution below 1.
  Path(std::vector<glm::vec3> waypoints, PathKind kind, int resolution = 10);

  float Length() const { return _cumulative.back(); }
  // d is clamped to [0, Length()].
  glm::vec3 PointAtDistance(float d) const;
  // fraction of the length, clamped to [0, 1].
  glm::vec3 PointAt(float fraction) const;
  // Unit direction of travel at a fraction of the length; zero for a path of no length.
  glm::vec3 TangentAt(float fraction) const;

  const std::vector<glm::vec3>& Samples() const { return _samples; }

 private:
  // Index i of the sample segment [i, i+1] that holds distance d.
  std::size_t SegmentAt(float d) const;

  std::vector<glm::vec3> _samples;
  std::vector<float> _cumulative;
};

}  // namespace engine
