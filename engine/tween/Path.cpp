/*
 * Flattens waypoints into sample points and keeps, for each sample, the distance travelled up to
 * it. A lookup clamps the distance, finds its segment by binary search in those running totals and
 * mixes between the segment's two samples. The two vectors are filled together in the constructor
 * and must stay the same length, with totals that never decrease.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// The curve from p1 (t = 0) to p2 (t = 1); p0 and p3 only shape the tangents at those ends.
glm::vec3 CatmullRomPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                          const glm::vec3& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

// Needs at least one point. Each segment starts at s = 1 because its first point is already the
// last sample, so 3 points at resolution 10 give 1 + 2 * 10 = 21 samples.
std::vector<glm::vec3> Sample(const std::vector<glm::vec3>& points, PathKind kind, int resolution) {
  std::vector<glm::vec3> samples{points.front()};
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const glm::vec3& before = points[i == 0 ? 0 : i - 1];
    const glm::vec3& after = points[std::min(i + 2, last)];
    for (int s = 1; s <= resolution; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(resolution);
      samples.push_back(kind == PathKind::Linear
                            ? glm::mix(points[i], points[i + 1], t)
                            : CatmullRomPoint(before, points[i], points[i + 1], after, t));
    }
  }
  return samples;
}

std::vector<glm::vec3> WithoutRepeats(std::vector<glm::vec3> points) {
  // Removes adjacent exact repeats only: A, A, B, A becomes A, B, A, so a path may still return to
  // an earlier point.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

}  // namespace

Path::Path(std::vector<glm::vec3> waypoints, PathKind kind, int resolution) {
  if (waypoints.empty()) throw std::invalid_argument("path needs at least one waypoint");
  if (resolution < 1) throw std::invalid_argument("path resolution must be at least 1");
  _samples = Sample(WithoutRepeats(std::move(waypoints)), kind, resolution);
  _cumulative.reserve(_samples.size());
  // The first total is 0 even for a single waypoint, so Length() can always read the last one.
  _cumulative.push_back(0.f);
  for (std::size_t i = 1; i < _samples.size(); ++i) {
    _cumulative.push_back(_cumulative.back() + glm::distance(_samples[i - 1], _samples[i]));
  }
}

// Needs at least two samples, which callers ensure. With totals 0, 2, 2, 5, distance 2 gives
// segment 0 and distance 3 gives segment 2, skipping the empty segment 1.
std::size_t Path::SegmentAt(float d) const {
  // The first segment whose end lies at or beyond d; segments of no length are passed over.
  const auto end = std::lower_bound(_cumulative.begin() + 1, _cumulative.end(), d);
  const auto index = static_cast<std::size_t>(end - _cumulative.begin());
  // A distance beyond the last total finds no entry; the min turns that into the last segment.
  return std::min(index, _cumulative.size() - 1) - 1;
}

glm::vec3 Path::PointAtDistance(float d) const {
  if (_samples.size() == 1) return _samples.front();
  d = std::clamp(d, 0.f, Length());
  const std::size_t i = SegmentAt(d);
  const float span = _cumulative[i + 1] - _cumulative[i];
  // The span can be 0 when d is 0 and the first samples coincide; dividing would then give NaN.
  const float t = span > 0.f ? (d - _cumulative[i]) / span : 0.f;
  return glm::mix(_samples[i], _samples[i + 1], t);
}

glm::vec3 Path::PointAt(float fraction) const {
  return PointAtDistance(std::clamp(fraction, 0.f, 1.f) * Length());
}

glm::vec3 Path::TangentAt(float fraction) const {
  // Also covers the single-sample path, which has no segment for SegmentAt to find.
  if (Length() <= 0.f) return glm::vec3(0.f);
  const float d = std::clamp(fraction, 0.f, 1.f) * Length();
  // Search just past d so that at a sample point (and at the start) the segment ahead is taken.
  // The segment found this way always has length.
  const std::size_t i = SegmentAt(std::min(std::nextafter(d, Length() + 1.f), Length()));
  return glm::normalize(_samples[i + 1] - _samples[i]);
}

}  // namespace engine
