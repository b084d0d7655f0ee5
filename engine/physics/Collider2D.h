#pragma once
// A shape of the 2D physics. It joins the nearest RigidBody2D on its object or above it (placed
// where its object sits relative to the body's); with none, it gets a static body of its own.
// It is built at the start of the first physics step after creation; its dimensions are read
// then. A trigger collider passes through everything and reports its contacts to the
// OnTriggerBegin / OnTriggerStay hooks of the components on both objects; two solid colliders
// push each other apart and report nothing.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

class b2Fixture;
class b2Shape;

namespace engine {

class BodySpace;
class PhysicsWorld;
class RigidBody2D;
class TriggerContacts;
struct BodyLink;

class Collider2D : public Component {
 public:
  bool IsTrigger = false;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  // The physics reads the shape; nothing to do each frame.
  bool HasFrameCallback() const final { return false; }

  // The collider is part of a body.
  bool IsAttached() const { return _fixture != nullptr; }
  // The RigidBody2D this collider belongs to: the nearest on its object or above; or nullptr.
  RigidBody2D* NearestRigidBody() const;

  // The shape in the body's frame. Throws std::invalid_argument naming the field at fault.
  virtual std::unique_ptr<b2Shape> MakeShape(const BodySpace& space) const = 0;

 private:
  friend class PhysicsWorld;
  friend class TriggerContacts;

  PhysicsWorld* _world = nullptr;
  BodyLink* _link = nullptr;
  b2Fixture* _fixture = nullptr;
  // Creation order, which orders the sides of a trigger contact.
  std::uint64_t _sequence = 0;
};

}  // namespace engine
