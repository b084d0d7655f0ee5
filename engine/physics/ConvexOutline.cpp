/*
 * Decides whether a list of corners goes round a convex polygon and refuses template data that
 * does not. Problem works from tests on each corner to tests on the whole outline and returns the
 * first objection as text, or nullopt when it finds none; both winding directions pass. Write
 * decodes into a local list, so a refused one throws before the value's Points change.
 */
#include "engine/physics/ConvexOutline.h"

#include <cmath>

namespace engine {

namespace {

// Corners closer than this would be welded together by the physics.
constexpr float kMinEdge = 0.01f;

float Cross(const glm::vec2& a, const glm::vec2& b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

std::optional<std::string> ConvexOutline::Problem(const std::vector<glm::vec2>& points) {
  const std::size_t count = points.size();
  if (count < 3 || count > kMaxPoints)
    return "a convex polygon needs 3 to " + std::to_string(kMaxPoints) + " points, not " +
           std::to_string(count);
  float turn = 0.0f;
  float doubleArea = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec2& a = points[i];
    const glm::vec2& b = points[(i + 1) % count];
    const glm::vec2& c = points[(i + 2) % count];
    if (glm::distance(a, b) < kMinEdge)
      return "points " + std::to_string(i) + " and " + std::to_string((i + 1) % count) +
             " are too close together";
    const float corner = Cross(b - a, c - b);
    if (std::abs(corner) < 1e-6f)
      return "point " + std::to_string((i + 1) % count) + " lies on a straight line";
    // The first corner has nothing to match, as turn starts at 0; each later one must bend the
    // same way, so a dent is refused.
    if (turn != 0.0f && (corner > 0.0f) != (turn > 0.0f))
      return "the points do not go round a convex polygon";
    turn = corner;
    // Shoelace sum, twice the signed area: the square (0,0), (1,0), (1,1), (0,1) adds 0, 1, 1 and
    // 0, giving 2.
    doubleArea += Cross(a, b);
  }
  // Same-signed corners can still wind round twice (a star); a simple convex outline cannot.
  float angleSum = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec2 edge = points[(i + 1) % count] - points[i];
    const glm::vec2 next = points[(i + 2) % count] - points[(i + 1) % count];
    angleSum += std::atan2(Cross(edge, next), glm::dot(edge, next));
  }
  // One full turn is 360 degrees: a square makes 4 turns of 90, but a five-pointed star makes 5 of
  // 144, which is 720, and is refused.
  if (std::abs(std::abs(angleSum) - 2.0f * 3.14159265f) > 0.01f)
    return "the points do not go round a convex polygon";
  if (std::abs(doubleArea) < 2.0f * kMinEdge * kMinEdge) return "the polygon has no area";
  return std::nullopt;
}

void FieldCodec<ConvexOutline>::Write(ConvexOutline& value, const nlohmann::json& json,
                                      const ReferenceResolver& resolver) {
  std::vector<glm::vec2> points;
  FieldCodec<std::vector<glm::vec2>>::Write(points, json, resolver);
  if (auto problem = ConvexOutline::Problem(points)) throw FieldError(*problem);
  value.Points = std::move(points);
}

}  // namespace engine
