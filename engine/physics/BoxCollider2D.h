#pragma once
// A rectangle shape of the 2D physics, centred on its offset.

#include <glm/glm.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  glm::vec2 Size{1.0f};
  glm::vec2 Offset{0.0f};

  void DescribeFields(FieldList& fields) override;
  std::unique_ptr<b2Shape> MakeShape(const BodySpace& space) const override;
};

}  // namespace engine
