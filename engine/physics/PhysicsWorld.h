#pragma once
// The 2D physics of a runtime: a world without gravity in the x-y plane, stepped in fixed steps
// of 1/50 s from an accumulator of frame time in the physics phase of the frame. Each step:
//   1 bodies and colliders created since the last step are built;
//   2 bodies whose transform (or a parent's) was written by code are moved to it;
//   3 the world steps; forces and torques applied since the last step act and are cleared;
//   4 transforms follow their bodies (x, y and the angle about z; z and the tilt stay);
//   5 trigger contacts are delivered: OnTriggerBegin once, then OnTriggerStay every later
//     step while they overlap, to every component of both collider objects (and of the
//     body's object, when the collider sits below it), with the other collider's object;
//     contacts in the order they began, the older collider's side first, components in
//     their object's order; whatever a callback destroys gets nothing more.
// Bodies of hidden objects leave the simulation until their objects are shown again.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Subsystem.h"
#include "engine/physics/TriggerContacts.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Log;
class Object;
class RigidBody2D;
struct BodyLink;
struct LinkPose;

class PhysicsWorld final : public Subsystem {
 public:
  static constexpr float kFixedStep = 1.0f / 50.0f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Log& log);
  ~PhysicsWorld() override;

  // The runtime's physics; throws std::logic_error naming `user` when it was not installed.
  static PhysicsWorld& Of(Runtime& runtime, std::string_view user);

  void RunPhase(FramePhase phase, Runtime& runtime) override;

  // A held world does not step and gathers no frame time, so letting go continues exactly where
  // it stopped (a paused game).
  void SetHeld(bool held) { _held = held; }
  bool IsHeld() const { return _held; }

  std::uint64_t StepCount() const { return _stepCount; }
  std::size_t BodyCount() const { return _links.size(); }
  b2World& Box2DWorld() { return _world; }

 private:
  friend class RigidBody2D;
  friend class Collider2D;

  // One fixed step with everything around it (build, sync, step, follow, deliver).
  void StepOnce();

  void Enqueue(RigidBody2D& body);
  void Enqueue(Collider2D& collider);
  void Remove(RigidBody2D& body);
  void Remove(Collider2D& collider);

  void BuildPending();
  void Build(RigidBody2D& body);
  void Attach(Collider2D& collider);
  void AttachTo(Collider2D& collider, BodyLink& link);
  void Detach(Collider2D& collider);
  BodyLink& MakeLink(GameObject& object, const b2BodyDef& definition);
  // A frame's forces turned into impulses over its time, then handed out evenly over the steps
  // the frame takes (`stepsLeft` of them still to come).
  void GatherForces(float delta);
  void ApplyForces(int stepsLeft);
  // A body given a force or torque is walked by the steps until all of it is given out.
  void Push(RigidBody2D& body);
  void ForgetPushed(RigidBody2D& body);
  void DestroyLink(BodyLink& link);
  void ShareMass(BodyLink& link);

  void TeleportMovedBodies();
  void FollowBodies();
  void DeliverTriggers();
  void DeliverSide(Collider2D& receiver, Collider2D& other, bool begins);
  void DeliverTo(GameObject& object, const Collider2D& receiver, const Collider2D& other,
                 bool begins);

  Log& _log;
  b2World _world;
  TriggerContacts _contacts;
  std::vector<std::unique_ptr<BodyLink>> _links;
  std::vector<LinkPose> _poses;  // _poses[i] is _links[i]'s
  std::vector<RigidBody2D*> _pushed;
  // Code may have moved objects since the last step: game code ran, or trigger callbacks did.
  bool _mayHaveMoved = true;
  std::vector<std::weak_ptr<Object>> _pendingBodies;
  std::vector<std::weak_ptr<Object>> _pendingColliders;
  // Reused every step, so stepping allocates nothing once warm.
  std::vector<TriggerEvent> _events;
  std::vector<std::shared_ptr<Component>> _receivers;
  double _accumulator = 0.0;
  std::uint64_t _stepCount = 0;
  bool _held = false;
  std::uint64_t _colliderSequence = 0;
};

}  // namespace engine
