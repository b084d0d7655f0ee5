#pragma once
// A convex polygon shape of the 2D physics, of up to eight corners in its object's space.

#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexOutline.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  ConvexOutline Outline;

  void DescribeFields(FieldList& fields) override;
  std::unique_ptr<b2Shape> MakeShape(const BodySpace& space) const override;
};

}  // namespace engine
