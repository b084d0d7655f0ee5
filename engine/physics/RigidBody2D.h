#pragma once
// A body of the 2D physics for its scene object. The body is built at the start of the first
// physics step after the component's creation, so fields set after AddComponent and colliders
// added in any order are all taken in; its settings are read then. It is destroyed with the
// component. Colliders on the object or below it (down to the next RigidBody2D) are its shapes.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/BodyType.h"

class b2Body;

namespace engine {

class PhysicsWorld;
struct BodyLink;

class RigidBody2D final : public Component {
 public:
  BodyType Type = BodyType::Dynamic;
  // The whole body's mass; its solid shapes share it in proportion to their areas.
  float Mass = 1.0f;
  float LinearDamping = 0.0f;
  float AngularDamping = 0.0f;
  float GravityScale = 1.0f;
  bool FixedRotation = false;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  // The physics moves the body; nothing to do each frame.
  bool HasFrameCallback() const override { return false; }

  // Continuous force and torque: what a frame adds acts through the whole of the next frame's
  // time, over however many physics steps that takes, and is then cleared. A positive torque
  // turns the body counter-clockwise.
  void AddForce(const glm::vec2& force);
  void AddTorque(float torque);

  glm::vec2 LinearVelocity() const;
  void SetLinearVelocity(const glm::vec2& velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // The body exists (from the first physics step after creation until destruction).
  bool HasBody() const { return _link != nullptr; }
  // The underlying body, for what the bridge does not cover; nullptr before it is built.
  b2Body* Body() const;

 private:
  friend class PhysicsWorld;

  bool HasForceLeft() const {
    return _force != glm::vec2(0.0f) || _torque != 0.0f || _impulse != glm::vec2(0.0f) ||
           _angularImpulse != 0.0f;
  }

  PhysicsWorld* _world = nullptr;
  BodyLink* _link = nullptr;
  // Until the body exists: its starting velocities.
  glm::vec2 _linearVelocity{0.0f};
  float _angularVelocity = 0.0f;
  // Added this frame.
  glm::vec2 _force{0.0f};
  float _torque = 0.0f;
  // Force times frame time still to be given out over physics steps (none may fall in a frame).
  glm::vec2 _impulse{0.0f};
  float _angularImpulse = 0.0f;
  // In the world's list of bodies with a force still to give out.
  bool _pushed = false;
};

}  // namespace engine
