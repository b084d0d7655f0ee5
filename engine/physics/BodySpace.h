#pragma once
// Carries points from a collider's own object into the frame of the body it is part of: the
// collider may sit on a child (moved, turned, scaled) of the body's object, and the body's own
// scale applies, while the body's tilt out of the plane does not flatten its shapes.

#include <glm/glm.hpp>

namespace engine {

class Transform;

class BodySpace {
 public:
  BodySpace(const Transform& shapeOwner, const Transform& bodyOwner);

  glm::vec2 ToBody(const glm::vec2& local) const;
  // A length in the shape owner's space, as long as its longest stretch in the body frame.
  float LengthToBody(const glm::vec2& local, float length) const;

 private:
  glm::mat4 _shapeToBody;
  glm::vec2 _bodyScale;
};

}  // namespace engine
