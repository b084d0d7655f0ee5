/*
 * Cleans a 2D outline and cuts it into triangles by ear clipping. NormalizeOutline drops redundant
 * points, rejects outlines that cross themselves or have no area, and makes the winding
 * counter-clockwise. TriangulateOutline relies on that winding as it cuts convex corners, one at a
 * time, off a ring of indices into the points.
 */
#include "engine/render/PolygonTriangulation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Twice the signed area of triangle abc: positive for a counter-clockwise turn, zero when the
// points are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum over the edges, the last one closing back to the first point; positive when
// counter-clockwise.
float SignedArea(const std::vector<glm::vec2>& points) {
  float twiceArea = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[(i + 1) % points.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twiceArea;
}

// Tolerance for "collinear", relative to the outline's size so it works at any scale.
float CollinearTolerance(const std::vector<glm::vec2>& points) {
  float extent = 0.0f;
  for (const glm::vec2& p : points) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
  // Cross products grow with the square of length, hence the squared extent: a largest coordinate
  // of 10 gives 1e-4. The floor keeps the tolerance above zero for tiny outlines.
  return 1e-6f * std::max(extent * extent, 1e-12f);
}

// Points on an edge count as inside; abc must be counter-clockwise.
bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

bool IsEar(const std::vector<glm::vec2>& points, const std::vector<uint32_t>& ring, size_t i,
           float tolerance) {
  const size_t count = ring.size();
  const glm::vec2 a = points[ring[(i + count - 1) % count]];
  const glm::vec2 b = points[ring[i]];
  const glm::vec2 c = points[ring[(i + 1) % count]];
  if (Cross(a, b, c) <= tolerance) return false;
  for (size_t j = 0; j < count; ++j) {
    if (j == i || j == (i + 1) % count || j == (i + count - 1) % count) continue;
    const glm::vec2 p = points[ring[j]];
    // A point at the same place as a corner would count as inside and block the ear, though it
    // takes up none of it.
    if (p == a || p == b || p == c) continue;
    if (InsideTriangle(p, a, b, c)) return false;
  }
  return true;
}

// True only for a proper crossing: segments that just touch or lie along each other give a zero
// cross product and do not count.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float abC = Cross(a, b, c), abD = Cross(a, b, d);
  const float cdA = Cross(c, d, a), cdB = Cross(c, d, b);
  return ((abC > 0.0f) != (abD > 0.0f)) && ((cdA > 0.0f) != (cdB > 0.0f)) && abC != 0.0f &&
         abD != 0.0f && cdA != 0.0f && cdB != 0.0f;
}

// Outlines are a handful of corners, so comparing every pair of edges is cheap enough.
bool CrossesItself(const std::vector<glm::vec2>& points) {
  const size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = i + 2; j < count; ++j) {
      if (i == 0 && j == count - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(points[i], points[(i + 1) % count], points[j], points[(j + 1) % count])) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::vector<glm::vec2> NormalizeOutline(const std::vector<glm::vec2>& outline) {
  std::vector<glm::vec2> points = outline;
  const float tolerance = CollinearTolerance(points);
  bool removed = true;
  // Erasing moves the next point into place i, which the current pass then steps over, and may
  // make a neighbour redundant. Passes therefore repeat until one removes nothing.
  while (removed && points.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
      const glm::vec2 previous = points[(i + points.size() - 1) % points.size()];
      const glm::vec2 next = points[(i + 1) % points.size()];
      const bool duplicate = points[i] == previous;
      // A straight-through point only adds degenerate triangles; a spike back along the edge
      // (negative dot) is kept so that NormalizeOutline never silently changes the shape.
      const bool straight = std::abs(Cross(previous, points[i], next)) <= tolerance &&
                            glm::dot(points[i] - previous, next - points[i]) >= 0.0f;
      if (duplicate || straight) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }
  if (points.size() < 3) {
    throw std::invalid_argument("polygon: outline needs at least three distinct corners");
  }
  if (CrossesItself(points)) throw std::invalid_argument("polygon: outline crosses itself");
  const float area = SignedArea(points);
  if (std::abs(area) <= tolerance) throw std::invalid_argument("polygon: outline has no area");
  // IsEar takes a positive cross product as convex, so a clockwise outline has to be reversed.
  if (area < 0.0f) std::reverse(points.begin(), points.end());
  return points;
}

// Needs at least three points, which NormalizeOutline guarantees. A ring of n corners gives at
// most n - 2 triangles, so a square gives two.
std::vector<std::array<uint32_t, 3>> TriangulateOutline(const std::vector<glm::vec2>& points) {
  std::vector<uint32_t> ring(points.size());
  for (uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
  const float tolerance = CollinearTolerance(points);
  std::vector<std::array<uint32_t, 3>> triangles;
  triangles.reserve(points.size() - 2);
  while (ring.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      const size_t count = ring.size();
      const glm::vec2 a = points[ring[(i + count - 1) % count]];
      const glm::vec2 b = points[ring[i]];
      const glm::vec2 c = points[ring[(i + 1) % count]];
      // Clipping can leave a corner in a straight line with its neighbours: drop it, it spans
      // no area.
      const bool straight = std::abs(Cross(a, b, c)) <= tolerance;
      if (!straight && !IsEar(points, ring, i, tolerance)) continue;
      if (!straight)
        triangles.push_back({ring[(i + count - 1) % count], ring[i], ring[(i + 1) % count]});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // The scan restarts at the front because removing a corner changes the angles at its
      // neighbours.
      break;
    }
    // A pass that removes nothing would repeat forever.
    if (!clipped) throw std::invalid_argument("polygon: outline is not a simple polygon");
  }
  // The last three corners may be in line themselves; then they add no triangle.
  if (std::abs(Cross(points[ring[0]], points[ring[1]], points[ring[2]])) > tolerance) {
    triangles.push_back({ring[0], ring[1], ring[2]});
  }
  return triangles;
}

}  // namespace engine
