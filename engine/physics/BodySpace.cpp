/*
 * Maps points from a collider object's local plane into the body's frame, with the body owner's
 * scale applied but not its position or rotation. Both transforms are read once, in the
 * constructor.
 */
#include "engine/physics/BodySpace.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

BodySpace::BodySpace(const Transform& shapeOwner, const Transform& bodyOwner) {
  const glm::mat4 bodyToWorld = bodyOwner.LocalToWorld();
  _shapeToBody = &shapeOwner == &bodyOwner ? glm::mat4(1.0f)
                                           : glm::inverse(bodyToWorld) * shapeOwner.LocalToWorld();
  _bodyScale = {glm::length(glm::vec3(bodyToWorld[0])), glm::length(glm::vec3(bodyToWorld[1]))};
}

glm::vec2 BodySpace::ToBody(const glm::vec2& local) const {
  return _bodyScale * glm::vec2(_shapeToBody * glm::vec4(local, 0.0f, 1.0f));
}

float BodySpace::LengthToBody(const glm::vec2& local, float length) const {
  const glm::vec2 centre = ToBody(local);
  // With scales of 2 and 3 along the axes, a length of 0.5 measures 1 and 1.5, and 1.5 is
  // returned.
  return std::max(glm::distance(ToBody(local + glm::vec2(length, 0.0f)), centre),
                  glm::distance(ToBody(local + glm::vec2(0.0f, length)), centre));
}

}  // namespace engine
