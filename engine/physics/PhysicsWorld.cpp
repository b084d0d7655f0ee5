/*
 * Runs Box2D in fixed steps and keeps its bodies and the scene's transforms in agreement.
 * Components queue themselves, and the next step builds them into links, each pairing a body with
 * its object. Within a step, moves made by code go into the bodies, Box2D steps, the results go
 * back to the transforms, and trigger hooks are called last. Change stamps tell a move by code
 * from the world's own writes. The lists of links and poses run in parallel and must change
 * together.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/BodySpace.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PlanarRotation.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

constexpr double kStepSeconds = PhysicsWorld::kFixedStep;
// Frame times in float do not add up exactly; a step must not be lost to the last bit.
constexpr double kStepTolerance = 1e-6;

b2BodyType Box2DType(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// The object's own stamp is left out, and an object without a parent gives 0.
std::uint64_t AncestorStamps(const Transform& transform) {
  std::uint64_t sum = 0;
  for (const Transform* t = transform.Parent(); t; t = t->Parent()) sum += t->ChangeStamp();
  return sum;
}

// Must follow each write the world makes to a transform, or the next TeleportMovedBodies would
// take that write for a move by code.
void RecordStamps(LinkPose& pose) {
  pose.OwnStamp = pose.Place->ChangeStamp();
  pose.AncestorStamps = AncestorStamps(*pose.Place);
}


// A body definition at the object's world pose in the plane.
b2BodyDef DefinitionAt(const GameObject& object, b2BodyType type, glm::quat& tilt) {
  const Transform& transform = object.GetTransform();
  const glm::vec3 position = transform.Position();
  const glm::quat rotation = transform.Rotation();
  b2BodyDef definition;
  definition.type = type;
  definition.position.Set(position.x, position.y);
  definition.angle = PlanarAngle(rotation);
  definition.enabled = object.ActiveInHierarchy();
  // The rotation is split in two: Box2D gets the angle in the plane, and the tilt is kept for
  // FollowBodies to put back.
  tilt = TiltOf(rotation, definition.angle);
  return definition;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Log& log) : _log(log), _world(b2Vec2(0.0f, 0.0f)) {
  _world.SetContactListener(&_contacts);
  // Forces act over exactly one step, however many steps a frame holds.
  _world.SetAutoClearForces(true);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the runtime's scene must not reach back into a dead world.
  for (const auto& link : _links) {
    if (link->Rigid) link->Rigid->_link = nullptr;
    for (Collider2D* collider : link->Colliders) {
      collider->_link = nullptr;
      collider->_fixture = nullptr;
    }
  }
  _world.SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime, std::string_view user) {
  if (PhysicsWorld* world = runtime.Find<PhysicsWorld>()) return *world;
  throw std::logic_error(std::string(user) + " needs the 2D physics: call InstallPhysics first");
}

// Turns the frame's time into whole steps and carries the rest over: a frame 2.5 steps long runs
// two and leaves half a step. While held, the frame's time is dropped rather than saved, so no
// burst of steps follows the release.
void PhysicsWorld::RunPhase(FramePhase phase, Runtime& runtime) {
  if (phase != FramePhase::Physics || _held) return;
  _accumulator += runtime.Time().Delta;
  int steps = 0;
  // A total half a microsecond short of a step still runs it; the accumulator then falls just
  // below zero and the next frame makes up for it.
  while (_accumulator + kStepTolerance >= kStepSeconds) {
    _accumulator -= kStepSeconds;
    ++steps;
  }
  // Bodies made since the last step join first, so forces given before they existed count.
  if (steps > 0) BuildPending();
  // Code may have moved objects since the last frame, so the first step must compare stamps. Later
  // steps of this frame do so only if trigger events were delivered in between.
  _mayHaveMoved = true;
  // Gathered even in a frame without steps: the impulse waits on the body until a frame that has
  // one.
  GatherForces(runtime.Time().Delta);
  for (int step = 0; step < steps; ++step) {
    ApplyForces(steps - step);
    StepOnce();
  }
}

// The flag keeps a body in the list once, however often it is pushed; a second entry would have
// its force gathered and shared out twice.
void PhysicsWorld::Push(RigidBody2D& body) {
  if (body._pushed) return;
  body._pushed = true;
  _pushed.push_back(&body);
}

// The list holds plain pointers, so a body has to leave it before it is destroyed.
void PhysicsWorld::ForgetPushed(RigidBody2D& body) {
  if (!body._pushed) return;
  body._pushed = false;
  std::erase(_pushed, &body);
}

void PhysicsWorld::GatherForces(float delta) {
  for (RigidBody2D* body : _pushed) {
    // A body not built yet keeps its force for the step that builds it.
    if (!body->_link) continue;
    // A force counts for the length of the frame, not of a step: 10 over a frame of 0.02 s adds an
    // impulse of 0.2.
    body->_impulse += body->_force * delta;
    body->_angularImpulse += body->_torque * delta;
    body->_force = glm::vec2(0.0f);
    body->_torque = 0.0f;
  }
}

// Spreads the gathered impulse evenly over the frame's remaining steps. With 6 to give and three
// steps left, this step gives 2 and leaves 4; the next gives 4 / 2 = 2, and the last gives the
// remaining 2.
void PhysicsWorld::ApplyForces(int stepsLeft) {
  const float share = 1.0f / (static_cast<float>(stepsLeft) * kFixedStep);
  for (RigidBody2D* body : _pushed) {
    if (!body->_link) continue;
    b2Body& b2 = *body->_link->Body;
    const glm::vec2 force = body->_impulse * share;
    const float torque = body->_angularImpulse * share;
    // Zero is skipped because the call wakes the body, which would keep a resting one from
    // sleeping.
    if (force != glm::vec2(0.0f)) b2.ApplyForceToCenter({force.x, force.y}, true);
    if (torque != 0.0f) b2.ApplyTorque(torque, true);
    body->_impulse -= force * kFixedStep;
    body->_angularImpulse -= torque * kFixedStep;
  }
  // Given out in full: nothing more to walk for them until they are pushed again.
  std::erase_if(_pushed, [](RigidBody2D* body) {
    if (!body->_link || body->HasForceLeft()) return false;
    body->_pushed = false;
    return true;
  });
}

// The order matters: new bodies join before moves are compared, moves go in before the step, and
// transforms are up to date before any trigger hook reads them. Hooks run after Step has returned,
// when Box2D allows bodies to be made and destroyed again.
void PhysicsWorld::StepOnce() {
  BuildPending();
  if (_mayHaveMoved) TeleportMovedBodies();
  _mayHaveMoved = false;
  _world.Step(kFixedStep, kVelocityIterations, kPositionIterations);
  ++_stepCount;
  FollowBodies();
  DeliverTriggers();
}

// ---- Building and removing ----

void PhysicsWorld::Enqueue(RigidBody2D& body) {
  // Held weakly, so a component that is gone before the next step is simply skipped.
  _pendingBodies.push_back(body.weak_from_this());
}

void PhysicsWorld::Enqueue(Collider2D& collider) {
  collider._sequence = ++_colliderSequence;
  _pendingColliders.push_back(collider.weak_from_this());
}

void PhysicsWorld::BuildPending() {
  // Bodies first, so colliders created before their body still join it.
  for (const auto& weak : _pendingBodies) {
    auto object = weak.lock();
    auto* body = static_cast<RigidBody2D*>(object.get());
    if (body && body->IsAlive() && !body->_link) Build(*body);
  }
  _pendingBodies.clear();
  for (const auto& weak : _pendingColliders) {
    auto object = weak.lock();
    auto* collider = static_cast<Collider2D*>(object.get());
    // A fixture may be there already, as building a body takes in the colliders below it.
    if (collider && collider->IsAlive() && !collider->_fixture) Attach(*collider);
  }
  _pendingColliders.clear();
}

// Makes the Box2D body from the component's fields and the object's current pose, then gathers the
// colliders that belong to it. Velocity set before this point is carried over, with the turn rate
// converted from degrees to radians.
void PhysicsWorld::Build(RigidBody2D& body) {
  GameObject& object = body.GetGameObject();
  glm::quat tilt;
  b2BodyDef definition = DefinitionAt(object, Box2DType(body.Type), tilt);
  definition.linearVelocity.Set(body._linearVelocity.x, body._linearVelocity.y);
  definition.angularVelocity = glm::radians(body._angularVelocity);
  definition.linearDamping = body.LinearDamping;
  definition.angularDamping = body.AngularDamping;
  definition.gravityScale = body.GravityScale;
  definition.fixedRotation = body.FixedRotation;
  // Written as a negated comparison so that NaN is caught as well as zero and negative values.
  if (body.Type == BodyType::Dynamic && !(body.Mass > 0.0f))
    _log.Write(object.Path() + ": RigidBody2D \"mass\" must be above 0; the body weighs 1");

  BodyLink& link = MakeLink(object, definition);
  link.Rigid = &body;
  _poses[link.Index].Tilt = tilt;
  _poses[link.Index].Rigid = &body;
  body._link = &link;

  // Colliders below that were alone (or with a body further up) now belong to this one.
  for (Collider2D* collider : object.GetComponentsInChildren<Collider2D>()) {
    // Passed over are colliders that have not met the world yet, those already here, and those
    // with a nearer body of their own.
    if (!collider->_world || collider->_link == &link || collider->NearestRigidBody() != &body)
      continue;
    // This may destroy the collider's static link and reorder both lists. The reference to `link`
    // stays good because the list owns links by pointer, but its Index must be read afresh after
    // this.
    Detach(*collider);
    AttachTo(*collider, link);
  }
  // Needed even when no collider joined, so that a bare body gets its mass.
  ShareMass(link);
}

// Joins the collider to the nearest body, building that body first if need be, or gives it a
// static one. A body that has no world yet is treated as absent; its own Build takes the collider
// over later.
void PhysicsWorld::Attach(Collider2D& collider) {
  RigidBody2D* body = collider.NearestRigidBody();
  if (body && body->_world) {
    if (body->_link) {
      AttachTo(collider, *body->_link);
    } else {
      Build(*body);  // takes in this collider too
    }
    return;
  }
  glm::quat tilt;
  const b2BodyDef definition = DefinitionAt(collider.GetGameObject(), b2_staticBody, tilt);
  BodyLink& link = MakeLink(collider.GetGameObject(), definition);
  _poses[link.Index].Tilt = tilt;
  AttachTo(collider, link);
  // The shape was refused, so the empty static body goes too.
  if (!collider._fixture) DestroyLink(link);
}

// On a shape that cannot be made, logs the reason and leaves the collider without fixture or link,
// which callers can test.
void PhysicsWorld::AttachTo(Collider2D& collider, BodyLink& link) {
  std::unique_ptr<b2Shape> shape;
  try {
    shape = collider.MakeShape(BodySpace(collider.GetTransform(), link.Object->GetTransform()));
  } catch (const std::invalid_argument& e) {
    _log.Write(collider.GetGameObject().Path() + ": " + e.what());
    return;
  }
  b2FixtureDef definition;
  // Box2D clones the shape in CreateFixture, so the local one may go at the end of this function.
  definition.shape = shape.get();
  definition.isSensor = collider.IsTrigger;
  definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  collider._fixture = link.Body->CreateFixture(&definition);
  collider._link = &link;
  link.Colliders.push_back(&collider);
  // Each new shape changes the total area, so the densities of all the body's fixtures are worked
  // out again.
  if (link.Rigid) ShareMass(link);
}

// Does nothing for a collider that was never attached. A static body made for a collider alone
// goes with it, so `link` must not be used after DestroyLink; a RigidBody2D's body stays and
// shares its mass among the shapes left.
void PhysicsWorld::Detach(Collider2D& collider) {
  if (!collider._fixture) return;
  BodyLink& link = *collider._link;
  link.Body->DestroyFixture(collider._fixture);
  std::erase(link.Colliders, &collider);
  collider._fixture = nullptr;
  collider._link = nullptr;
  if (!link.Rigid) {
    DestroyLink(link);
  } else {
    ShareMass(link);
  }
}

void PhysicsWorld::Remove(RigidBody2D& body) {
  ForgetPushed(body);
  if (!body._link) return;
  BodyLink& link = *body._link;
  body._link = nullptr;
  // The list is taken out first because it is needed again after DestroyLink has freed the link.
  const std::vector<Collider2D*> colliders = std::move(link.Colliders);
  link.Colliders.clear();
  for (Collider2D* collider : colliders) {
    // Their fixtures go with the body.
    collider->_fixture = nullptr;
    collider->_link = nullptr;
  }
  DestroyLink(link);
  // Colliders that outlive their body join the next body up, or stand alone.
  for (Collider2D* collider : colliders) {
    // Put on the list directly, since Enqueue would give a new _sequence and change the collider's
    // place in the order of contact sides.
    if (collider->IsAlive()) _pendingColliders.push_back(collider->weak_from_this());
  }
}

void PhysicsWorld::Remove(Collider2D& collider) {
  Detach(collider);
}

// Adds the link and its pose at the same index, which DestroyLink relies on. The caller fills in
// Rigid and the tilt.
BodyLink& PhysicsWorld::MakeLink(GameObject& object, const b2BodyDef& definition) {
  auto link = std::make_unique<BodyLink>();
  link->Object = &object;
  link->Body = _world.CreateBody(&definition);
  link->Index = _links.size();
  LinkPose pose;
  pose.Body = link->Body;
  pose.Object = &object;
  pose.Place = &object.GetTransform();
  pose.Static = definition.type == b2_staticBody;
  // The body starts at the object's pose, so recording the stamps now spares it a needless
  // teleport in its first step.
  RecordStamps(pose);
  _poses.push_back(pose);
  _links.push_back(std::move(link));
  return *_links.back();
}

void PhysicsWorld::DestroyLink(BodyLink& link) {
  _world.DestroyBody(link.Body);
  const std::size_t index = link.Index;
  // The last entry takes the freed place: removing index 1 of four moves entry 3 to 1 and sets its
  // Index to 1. For the last entry itself the swap changes nothing. The link is freed by the pop,
  // after its body.
  std::swap(_links[index], _links.back());
  std::swap(_poses[index], _poses.back());
  _links[index]->Index = index;
  _links.pop_back();
  _poses.pop_back();
}

// Sets one density for the counted fixtures so that together they weigh the component's mass. With
// mass 6 and solid areas of 2 and 1, the density is 6 / 3 = 2 and the shapes weigh 4 and 2. Static
// and kinematic bodies return early, which also keeps links without a Rigid from the read below.
void PhysicsWorld::ShareMass(BodyLink& link) {
  b2Body& body = *link.Body;
  if (body.GetType() != b2_dynamicBody) return;
  const float mass = link.Rigid->Mass > 0.0f ? link.Rigid->Mass : 1.0f;
  float solidArea = 0.0f;
  float allArea = 0.0f;
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    b2MassData unitDensity;
    // At density 1 the mass computed is the area.
    fixture->GetShape()->ComputeMass(&unitDensity, 1.0f);
    allArea += unitDensity.mass;
    if (!fixture->IsSensor()) solidArea += unitDensity.mass;
  }
  // Triggers weigh nothing unless they are all the body has.
  const bool solidOnly = solidArea > 0.0f;
  const float area = solidOnly ? solidArea : allArea;
  // With no fixtures, or none with any area, there is nothing to divide by, so the mass sits at
  // the body's origin.
  if (!(area > 0.0f)) {
    const b2MassData pointMass{mass, b2Vec2(0.0f, 0.0f), 0.0f};
    body.SetMassData(&pointMass);
    return;
  }
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
    fixture->SetDensity(solidOnly && fixture->IsSensor() ? 0.0f : mass / area);
  // SetDensity alone does not change a body's mass; Box2D applies it here.
  body.ResetMassData();
}

// ---- Around each step ----

void PhysicsWorld::TeleportMovedBodies() {
  for (LinkPose& pose : _poses) {
    const bool active = pose.Object->ActiveInHierarchy();
    // Done before the stamps are compared, so a body is switched on or off even when its object
    // has not moved.
    if (active != pose.Body->IsEnabled()) pose.Body->SetEnabled(active);
    const Transform& transform = *pose.Place;
    if (transform.ChangeStamp() == pose.OwnStamp &&
        AncestorStamps(transform) == pose.AncestorStamps)
      continue;
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const float angle = PlanarAngle(rotation);
    pose.Tilt = TiltOf(rotation, angle);
    pose.Body->SetTransform({position.x, position.y}, angle);
    // NaN differs from every angle, so FollowBodies is sure to write the rotation again with the
    // new tilt.
    pose.WrittenAngle = std::numeric_limits<float>::quiet_NaN();
    if (!pose.Static) pose.Body->SetAwake(true);
    RecordStamps(pose);
  }
}

// Copies the pose of each moving body to its transform. Static bodies are skipped, as Box2D does
// not move them.
void PhysicsWorld::FollowBodies() {
  for (LinkPose& pose : _poses) {
    if (pose.Static) continue;
    const b2Body& body = *pose.Body;
    // A body that fell asleep in this step still moved in it.
    const bool awake = body.IsAwake();
    // A body is skipped only once it was asleep after the previous step too, so the step in which
    // it falls asleep is still copied.
    if ((!awake && !pose.WasAwake) || !body.IsEnabled()) continue;
    pose.WasAwake = awake;
    Transform& transform = *pose.Place;
    const b2Vec2& position = body.GetPosition();
    // Starts from the current position so that the object keeps its depth.
    glm::vec3 world = transform.Position();
    world.x = position.x;
    world.y = position.y;
    transform.SetPosition(world);
    // Composing the rotation (a normalise, a sine and a cosine) only when the body turned.
    const float angle = body.GetAngle();
    if (angle != pose.WrittenAngle) {
      transform.SetRotation(WithPlanarAngle(pose.Tilt, angle));
      pose.WrittenAngle = angle;
    }
    RecordStamps(pose);
    // Kept on the component too, for scene dumps and for when the body is gone.
    if (pose.Rigid) {
      const b2Vec2& velocity = body.GetLinearVelocity();
      pose.Rigid->_linearVelocity = {velocity.x, velocity.y};
      pose.Rigid->_angularVelocity = glm::degrees(body.GetAngularVelocity());
    }
  }
}

// ---- Trigger delivery ----

void PhysicsWorld::DeliverTriggers() {
  if (_contacts.TouchingCount() == 0) return;
  _contacts.CollectEvents(_events);
  // Callbacks may move objects before the next step.
  if (!_events.empty()) _mayHaveMoved = true;
  for (const TriggerEvent& event : _events) {
    // A hook called for an earlier event may have destroyed either collider, so both are checked
    // for each event.
    const auto first = event.First.lock();
    const auto second = event.Second.lock();
    if (!first || !second || !first->IsAlive() || !second->IsAlive()) continue;
    auto& firstCollider = static_cast<Collider2D&>(*first);
    auto& secondCollider = static_cast<Collider2D&>(*second);
    DeliverSide(firstCollider, secondCollider, event.Begins);
    DeliverSide(secondCollider, firstCollider, event.Begins);
  }
  _events.clear();
}

// Calls the hooks on the collider's own object and then, if the collider sits on a child, on the
// body's object. When both are the same object it is told only once.
void PhysicsWorld::DeliverSide(Collider2D& receiver, Collider2D& other, bool begins) {
  // Held, so a callback that destroys the body's object cannot pull it away mid-delivery.
  std::shared_ptr<Object> bodyObject;
  if (receiver._link && receiver._link->Object != &receiver.GetGameObject())
    bodyObject = receiver._link->Object->shared_from_this();
  DeliverTo(receiver.GetGameObject(), receiver, other, begins);
  if (bodyObject) DeliverTo(static_cast<GameObject&>(*bodyObject), receiver, other, begins);
}

void PhysicsWorld::DeliverTo(GameObject& object, const Collider2D& receiver,
                             const Collider2D& other, bool begins) {
  // A copy: callbacks may add or destroy components of this object.
  _receivers.assign(object.Components().begin(), object.Components().end());
  for (const auto& component : _receivers) {
    // Once a hook has destroyed either collider the contact is over, so the remaining components
    // are not told. A dead component alone is just skipped.
    if (!receiver.IsAlive() || !other.IsAlive()) break;
    if (!component->IsAlive() || !object.ActiveInHierarchy()) continue;
    GameObject& otherObject = other.GetGameObject();
    // An exception from one hook is logged, and the other components still get their call.
    try {
      if (begins) {
        component->OnTriggerBegin(otherObject);
      } else {
        component->OnTriggerStay(otherObject);
      }
    } catch (const std::exception& e) {
      _log.Write(std::string(begins ? "OnTriggerBegin" : "OnTriggerStay") + " failed: " + e.what());
    }
  }
  _receivers.clear();
}

}  // namespace engine
