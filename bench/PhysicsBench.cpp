// Cost of the physics bridge: a world of 3,000 moving discs stepped through a runtime frame
// (physics phase, transform sync, the rest of the frame loop) against the same Box2D world
// stepped directly. Prints ms per step for both and their ratio.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/TimeKeepingReporter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"

namespace {

// Discs and Walls describe one arena, and each benchmark builds it in its own way: directly as
// Box2D bodies, or as game objects with colliders. One pass of either timed loop advances the
// world by one fixed step, and both run the same number of passes. The times per pass are
// therefore milliseconds per step, which main prints and divides.
constexpr int kBodies = 3000;
constexpr int kColumns = 60;
// Neighbouring discs start 1.5 apart with a diameter of 0.5, so none overlap at the start.
constexpr float kSpacing = 1.5f;
constexpr float kRadius = 0.25f;
// 60 * 1.5 / 2 + 2 = 47. The outermost discs start at -45 and reach -45.25, while the inner face
// of the wall lies at -46.5, so no disc starts inside a wall.
constexpr float kArenaHalf = kColumns * kSpacing / 2.0f + 2.0f;
// Fixed so both worlds pass through the same states.
constexpr int kSteps = 400;

struct Disc {
  b2Vec2 Position;
  b2Vec2 Velocity;
};

std::vector<Disc> Discs() {
  // A fixed seed makes every call return the same discs, which is what lets the two worlds be
  // compared.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
  std::vector<Disc> discs;
  for (int i = 0; i < kBodies; ++i) {
    const float x = (i % kColumns - kColumns / 2) * kSpacing;
    // The row comes from integer division: disc 61 is in column 1, row 1, at (-43.5, -43.5). 3,000
    // discs fill 50 rows, and as half the column count is subtracted here too, y runs from -45 to
    // 28.5.
    const float y = (i / kColumns - kColumns / 2) * kSpacing;
    discs.push_back({{x, y}, {speed(random), speed(random)}});
  }
  return discs;
}

struct Wall {
  b2Vec2 Centre;
  b2Vec2 Size;
};

std::vector<Wall> Walls() {
  // 2 * 47 + 2 = 96, so each wall reaches 48 either way, past the outer face of its neighbours at
  // 47.5. This closes the corners.
  const float length = 2.0f * kArenaHalf + 2.0f;
  return {{{0.0f, kArenaHalf}, {length, 1.0f}},
          {{0.0f, -kArenaHalf}, {length, 1.0f}},
          {{kArenaHalf, 0.0f}, {1.0f, length}},
          {{-kArenaHalf, 0.0f}, {1.0f, length}}};
}

void DirectBox2D(benchmark::State& state) {
  b2World world(b2Vec2(0.0f, 0.0f));
  for (const Wall& wall : Walls()) {
    b2BodyDef definition;
    definition.position = wall.Centre;
    b2PolygonShape box;
    // SetAsBox takes half extents, while Size holds full ones. The body keeps Box2D's default
    // static type, so the walls do not move.
    box.SetAsBox(wall.Size.x / 2.0f, wall.Size.y / 2.0f);
    world.CreateBody(&definition)->CreateFixture(&box, 0.0f);
  }
  b2CircleShape circle;
  // One shape serves all discs, since Box2D copies it into each fixture.
  circle.m_radius = kRadius;
  for (const Disc& disc : Discs()) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = disc.Position;
    definition.linearVelocity = disc.Velocity;
    world.CreateBody(&definition)->CreateFixture(&circle, 1.0f);
  }
  for (auto _ : state) {
    world.Step(engine::PhysicsWorld::kFixedStep, engine::PhysicsWorld::kVelocityIterations,
               engine::PhysicsWorld::kPositionIterations);
  }
}

void ThroughTheRuntime(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  // Physics is installed before any object is made, so it is in place when the first frame builds
  // the bodies.
  engine::InstallPhysics(runtime);
  engine::Scene& scene = runtime.GetScene();
  for (const Wall& wall : Walls()) {
    engine::GameObject& object = scene.CreateObject("Wall");
    object.GetTransform().SetPosition({wall.Centre.x, wall.Centre.y, 0.0f});
    object.AddComponent<engine::BoxCollider2D>().Size = {wall.Size.x, wall.Size.y};
  }
  for (const Disc& disc : Discs()) {
    engine::GameObject& object = scene.CreateObject("Disc");
    object.GetTransform().SetPosition({disc.Position.x, disc.Position.y, 0.0f});
    auto& body = object.AddComponent<engine::RigidBody2D>();
    // The mass is given directly: 0.25 * 0.25 * pi is about 0.196, what Box2D derives from density
    // 1 for the same circle. A change of radius thus carries over to both worlds.
    body.Mass = kRadius * kRadius * b2_pi;  // density 1, as in the direct world
    body.SetLinearVelocity({disc.Velocity.x, disc.Velocity.y});
    object.AddComponent<engine::CircleCollider2D>().Radius = kRadius;
  }
  // The first frame builds the bodies and runs first-run hooks; it is not what is measured.
  runtime.Step(engine::PhysicsWorld::kFixedStep);
  // The frame time equals the fixed step, so that a frame owes one physics step; another value
  // would make frames run none or several.
  for (auto _ : state) runtime.Step(engine::PhysicsWorld::kFixedStep);
  // Takes off the step of the building frame. The counter should read 400, one step per measured
  // frame, and any other number means that the two times do not cover equal work.
  state.counters["steps"] =
      static_cast<double>(runtime.Find<engine::PhysicsWorld>()->StepCount() - 1);
}

// The iteration count is pinned because the discs spread and collide as time passes: if the
// library chose the count, the two worlds could be timed over different stretches.
BENCHMARK(DirectBox2D)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughTheRuntime)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto direct = reporter.Time("DirectBox2D");
  const auto bridge = reporter.Time("ThroughTheRuntime");
  // Prints nothing unless both benchmarks ran, as a ratio needs both times.
  if (direct && bridge)
    std::printf("direct %.3f ms/step, through the runtime %.3f ms/step, ratio %.3f\n", *direct,
                *bridge, *bridge / *direct);
  benchmark::Shutdown();
  return 0;
}
