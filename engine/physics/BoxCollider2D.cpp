/*
 * Builds the rectangle as a four-cornered polygon in the body's frame, or throws when the mapped
 * corners make no usable outline.
 */
#include "engine/physics/BoxCollider2D.h"

#include <stdexcept>

#include <box2d/box2d.h>

#include "engine/physics/BodySpace.h"
#include "engine/physics/ConvexOutline.h"

namespace engine {

void BoxCollider2D::DescribeFields(FieldList& fields) {
  Collider2D::DescribeFields(fields);
  fields.Add("size", Size);
  fields.Add("offset", Offset);
}

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(const BodySpace& space) const {
  // A size of 2 by 1 at offset (3, 0) spans from (2, -0.5) to (4, 0.5).
  const glm::vec2 half = 0.5f * Size;
  // Corners go through the body frame one by one, so a turned or scaled child keeps its box.
  const glm::vec2 corners[] = {
      Offset + glm::vec2(-half.x, -half.y), Offset + glm::vec2(half.x, -half.y),
      Offset + glm::vec2(half.x, half.y), Offset + glm::vec2(-half.x, half.y)};
  std::vector<glm::vec2> mapped;
  for (const glm::vec2& corner : corners) mapped.push_back(space.ToBody(corner));
  // The mapped corners are tested and not Size itself, so the scales of the objects count as well.
  if (ConvexOutline::Problem(mapped))
    throw std::invalid_argument("BoxCollider2D \"size\" must be above 0 both ways");
  b2Vec2 points[4];
  for (int i = 0; i < 4; ++i) points[i].Set(mapped[i].x, mapped[i].y);
  auto box = std::make_unique<b2PolygonShape>();
  box->Set(points, 4);
  return box;
}

}  // namespace engine
