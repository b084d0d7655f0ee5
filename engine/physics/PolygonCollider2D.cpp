/*
 * Turns the outline into a Box2D polygon for the body that carries this collider. Corners are
 * mapped into body space first and checked there, since an outline that is sound in its own space
 * may collapse once mapped.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <stdexcept>

#include <box2d/box2d.h>

#include "engine/physics/BodySpace.h"

namespace engine {

void PolygonCollider2D::DescribeFields(FieldList& fields) {
  Collider2D::DescribeFields(fields);
  fields.Add("points", Outline);
}

std::unique_ptr<b2Shape> PolygonCollider2D::MakeShape(const BodySpace& space) const {
  // Points set from code are checked here; those from templates were checked when read.
  std::vector<glm::vec2> mapped;
  for (const glm::vec2& point : Outline.Points) mapped.push_back(space.ToBody(point));
  // Must precede the copy below: it guarantees at most kMaxPoints corners, so the fixed array
  // cannot overflow. PhysicsWorld::AttachTo catches this exception and logs it.
  if (auto problem = ConvexOutline::Problem(mapped))
    throw std::invalid_argument("PolygonCollider2D \"points\": " + *problem);
  b2Vec2 points[ConvexOutline::kMaxPoints];
  for (std::size_t i = 0; i < mapped.size(); ++i) points[i].Set(mapped[i].x, mapped[i].y);
  auto polygon = std::make_unique<b2PolygonShape>();
  polygon->Set(points, static_cast<int>(mapped.size()));
  return polygon;
}

}  // namespace engine
