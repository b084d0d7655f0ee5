/*
 * Holds a body's settings and starting velocities and sums the forces added to it. Creation queues
 * the component with the physics world, which builds the body later; until it is linked,
 * velocities are read from and written to the component's own fields, and after that the getters
 * ask the Box2D body.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

// The physics asserts on negative damping.
void NotNegative(float value) {
  if (value < 0.0f) throw FieldError("must be 0 or more");
}

}  // namespace

void RigidBody2D::DescribeFields(FieldList& fields) {
  fields.Add("bodyType", Type);
  fields.Add("mass", Mass);
  fields.Add("linearDamping", LinearDamping, NotNegative);
  fields.Add("angularDamping", AngularDamping, NotNegative);
  fields.Add("gravityScale", GravityScale);
  fields.Add("fixedRotation", FixedRotation);
  fields.Add("linearVelocity", _linearVelocity);
  fields.Add("angularVelocity", _angularVelocity);
}

void RigidBody2D::OnCreate() {
  _world = &PhysicsWorld::Of(GetRuntime(), "RigidBody2D");
  _world->Enqueue(*this);
}

void RigidBody2D::OnDestroy() {
  // Null when OnCreate threw because no physics was installed; there is nothing to withdraw then.
  if (_world) _world->Remove(*this);
}

void RigidBody2D::AddForce(const glm::vec2& force) {
  // Calls add up: (1, 0) and then (2, 0) leave (3, 0) for the world to give out.
  _force += force;
  if (_world) _world->Push(*this);
}

void RigidBody2D::AddTorque(float torque) {
  _torque += torque;
  if (_world) _world->Push(*this);
}

glm::vec2 RigidBody2D::LinearVelocity() const {
  if (!_link) return _linearVelocity;
  const b2Vec2 velocity = _link->Body->GetLinearVelocity();
  return {velocity.x, velocity.y};
}

void RigidBody2D::SetLinearVelocity(const glm::vec2& velocity) {
  _linearVelocity = velocity;
  if (_link) _link->Body->SetLinearVelocity({velocity.x, velocity.y});
}

float RigidBody2D::AngularVelocity() const {
  // Box2D works in radians, this interface in degrees: a body turning at pi radians per second
  // reads as 180.
  return _link ? glm::degrees(_link->Body->GetAngularVelocity()) : _angularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_link) _link->Body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

b2Body* RigidBody2D::Body() const {
  return _link ? _link->Body : nullptr;
}

}  // namespace engine
