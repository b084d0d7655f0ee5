/*
 * Adds the physics world to the runtime's physics phase and registers the names of the body and
 * collider components. Finding a world is taken to mean the names are registered too, so the two
 * must be added together here.
 */
#include "engine/physics/InstallPhysics.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void InstallPhysics(Runtime& runtime) {
  // A second, idle world would only cost time.
  if (runtime.Find<PhysicsWorld>()) return;
  runtime.AddSubsystem<PhysicsWorld>({FramePhase::Physics}, runtime.GetLog());
  ComponentRegistry& registry = runtime.Registry();
  registry.Register<RigidBody2D>("RigidBody2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace engine
