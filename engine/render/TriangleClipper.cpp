#include "engine/render/TriangleClipper.h"

#include <cmath>

namespace engine {
namespace {

// How far beyond the screen edge geometry may reach before it is cut, as a multiple of the view's
// half-extent. Wide enough that few triangles need cutting at all.
constexpr float kGuardBand = 2.0f;

}  // namespace

TriangleClipper::TriangleClipper(const CameraView& camera) : _far(camera.Far()) {
  const float x = kGuardBand * camera.TanHalfFovX();
  const float y = kGuardBand * camera.TanHalfFovY();
  const float lengthX = std::sqrt(1.0f + x * x), lengthY = std::sqrt(1.0f + y * y);
  _planes = {{
      {{0.0f, 0.0f, 1.0f}, -camera.Near(), 1.0f},
      {{-1.0f, 0.0f, x}, 0.0f, lengthX},
      {{1.0f, 0.0f, x}, 0.0f, lengthX},
      {{0.0f, -1.0f, y}, 0.0f, lengthY},
      {{0.0f, 1.0f, y}, 0.0f, lengthY},
  }};
}

bool TriangleClipper::Holds(glm::vec3 centre, float radius) const {
  // A margin over the sphere, growing with the distance as rounding does, keeps its points clear
  // of the planes however the rounding of their distances falls.
  const float margin = radius * 1.001f + 1e-3f + 1e-5f * std::abs(centre.z);
  if (centre.z + margin >= _far) return false;
  for (const Plane& plane : _planes) {
    if (plane.Distance(centre) < margin * plane.Length) return false;
  }
  return true;
}

size_t TriangleClipper::Clip(const glm::vec3 (&triangle)[3], Polygon& out) const {
  if (triangle[0].z > _far && triangle[1].z > _far && triangle[2].z > _far) return 0;
  Polygon scratch;
  out[0] = triangle[0];
  out[1] = triangle[1];
  out[2] = triangle[2];
  size_t count = 3;
  for (const Plane& plane : _planes) {
    bool allInside = true;
    for (size_t i = 0; i < count; ++i) allInside = allInside && plane.Distance(out[i]) >= 0.0f;
    if (allInside) continue;
    count = ClipAgainst(plane, out, count, scratch);
    if (count < 3) return 0;
    out = scratch;
  }
  return count;
}

size_t TriangleClipper::ClipAgainst(const Plane& plane, const Polygon& in, size_t count,
                                    Polygon& out) {
  size_t written = 0;
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3 current = in[i];
    const glm::vec3 next = in[(i + 1) % count];
    const float dCurrent = plane.Distance(current);
    const float dNext = plane.Distance(next);
    if (dCurrent >= 0.0f) out[written++] = current;
    if ((dCurrent >= 0.0f) != (dNext >= 0.0f)) {
      // One distance is negative and the other is not, so the divisor is not zero. Distances 1 and
      // -3 give t = 0.25, a quarter of the way to next.
      const float t = dCurrent / (dCurrent - dNext);
      out[written++] = current + (next - current) * t;
    }
  }
  return written;
}

}  // namespace engine
