#pragma once
// One body of the physics world and the scene object it moves (private to the physics folder).

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>

class b2Body;

namespace engine {

class Collider2D;
class GameObject;
class RigidBody2D;
class Transform;

struct BodyLink {
  b2Body* Body = nullptr;
  // Valid while the link exists: the component that made it removes it when destroyed.
  GameObject* Object = nullptr;
  // nullptr for the static body a collider without a RigidBody2D makes for itself.
  RigidBody2D* Rigid = nullptr;
  std::vector<Collider2D*> Colliders;
  // Place in the world's lists of links and of their poses, for removal in constant time.
  std::size_t Index = 0;
};

// What each step reads and writes of a link, kept side by side with the others' so that a step
// walks one array.
struct LinkPose {
  b2Body* Body = nullptr;
  GameObject* Object = nullptr;
  Transform* Place = nullptr;
  RigidBody2D* Rigid = nullptr;
  // The object's turn out of the plane, which the body's angle is composed with.
  glm::quat Tilt{1.0f, 0.0f, 0.0f, 0.0f};
  // The body angle the transform's rotation was last made from; NaN until then, and again after
  // code moves the object, so the next sync writes the rotation once more.
  float WrittenAngle = std::numeric_limits<float>::quiet_NaN();
  // Change stamps of the object's transform and the sum over its ancestors at the last sync:
  // a difference means code moved it (or a parent) and the body must follow.
  std::uint64_t OwnStamp = 0;
  std::uint64_t AncestorStamps = 0;
  bool Static = false;
  bool WasAwake = true;
};

}  // namespace engine
