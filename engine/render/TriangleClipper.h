#pragma once

#include <array>
#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/render/CameraMath.h"

namespace engine {

// Clips camera-space triangles to the near plane and to a guard band around the four sides of
// the view, so every projected vertex has a finite, modest pixel position (the software
// rasteriser misbehaves on huge coordinates). Triangles wholly beyond the far plane are dropped.
class TriangleClipper {
 public:
  // Each clipping plane adds at most one corner to the triangle's three.
  static constexpr size_t kMaxCorners = 8;
  using Polygon = std::array<glm::vec3, kMaxCorners>;

  explicit TriangleClipper(const CameraView& camera);

  // Writes the clipped convex polygon to `out` and returns its corner count (0 when nothing is
  // left, else at least 3).
  size_t Clip(const glm::vec3 (&triangle)[3], Polygon& out) const;

  // True when a camera-space sphere lies inside every clipping plane, short of the far plane, by
  // more than rounding: Clip would give back each triangle within it unchanged.
  bool Holds(glm::vec3 centre, float radius) const;

 private:
  struct Plane {
    glm::vec3 Normal;
    float Offset;
    float Length;  // of the normal
    float Distance(glm::vec3 p) const {
      return Normal.x * p.x + Normal.y * p.y + Normal.z * p.z + Offset;
    }
  };
  static size_t ClipAgainst(const Plane& plane, const Polygon& in, size_t count, Polygon& out);

  std::array<Plane, 5> _planes;
  float _far;
};

}  // namespace engine
