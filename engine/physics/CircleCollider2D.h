#pragma once
// A circle shape of the 2D physics.

#include <glm/glm.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float Radius = 0.5f;
  glm::vec2 Offset{0.0f};

  void DescribeFields(FieldList& fields) override;
  std::unique_ptr<b2Shape> MakeShape(const BodySpace& space) const override;
};

}  // namespace engine
