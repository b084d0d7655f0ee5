/*
 * Builds the circle in the body's frame; a circle cannot stretch, so under uneven scale it takes
 * the longer of the two mapped radii.
 */
#include "engine/physics/CircleCollider2D.h"

#include <stdexcept>

#include <box2d/box2d.h>

#include "engine/physics/BodySpace.h"

namespace engine {

void CircleCollider2D::DescribeFields(FieldList& fields) {
  Collider2D::DescribeFields(fields);
  fields.Add("radius", Radius);
  fields.Add("offset", Offset);
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(const BodySpace& space) const {
  // Written as a negated comparison so that NaN is refused too.
  if (!(Radius > 0.0f)) throw std::invalid_argument("CircleCollider2D \"radius\" must be above 0");
  auto circle = std::make_unique<b2CircleShape>();
  const glm::vec2 centre = space.ToBody(Offset);
  circle->m_p.Set(centre.x, centre.y);
  circle->m_radius = space.LengthToBody(Offset, Radius);
  return circle;
}

}  // namespace engine
