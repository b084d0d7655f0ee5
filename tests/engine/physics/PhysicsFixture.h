#pragma once
// A headless runtime with the 2D physics, and quick ways to place bodies in it.

#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// The test binary's folder is tests/engine; these fixtures live beside the physics tests.
inline constexpr const char* kPhysicsData = VOIDRIFT_TEST_DIR "/physics/data";

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : runtime(kPhysicsData) {
    InstallPhysics(runtime);
    world = runtime.Find<PhysicsWorld>();
  }

  // Frames as long as one physics step, so each frame runs exactly one.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(PhysicsWorld::kFixedStep);
  }

  GameObject& Ball(const std::string& name, glm::vec2 position, float radius = 0.5f,
                   bool trigger = false) {
    GameObject& object = runtime.GetScene().CreateObject(name);
    object.GetTransform().SetPosition({position, 0.0f});
    object.AddComponent<RigidBody2D>();
    auto& circle = object.AddComponent<CircleCollider2D>();
    circle.Radius = radius;
    circle.IsTrigger = trigger;
    return object;
  }

  Runtime runtime;
  PhysicsWorld* world = nullptr;
};

}  // namespace engine
