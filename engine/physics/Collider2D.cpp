/*
 * Queues a new collider with the physics world and has the world detach it when it is destroyed.
 * Its body is sought from its own object upwards, so a RigidBody2D on the same object wins over a
 * parent's.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void Collider2D::DescribeFields(FieldList& fields) {
  fields.Add("isTrigger", IsTrigger);
}

void Collider2D::OnCreate() {
  _world = &PhysicsWorld::Of(GetRuntime(), "a collider");
  _world->Enqueue(*this);
}

void Collider2D::OnDestroy() {
  if (_world) _world->Remove(*this);
}

RigidBody2D* Collider2D::NearestRigidBody() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (auto* body = t->GetGameObject().GetComponent<RigidBody2D>()) return body;
  }
  return nullptr;
}

}  // namespace engine
