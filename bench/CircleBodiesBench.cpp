// 3,000 moving circle bodies (no gravity, random places over a 3,000 x 3,000 field, small random
// velocities) run for 600 frames through the whole headless frame loop, nothing drawn, beside the
// same bodies in a Box2D world stepped directly on the same schedule (a 1/50 s step whenever the
// 1/60 s frames have gathered one) with their places read back, as any game must. Prints the
// milliseconds per frame of both, their ratio, and the frame against 16.7 ms at 60 Hz.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <box2d/box2d.h>

#include "bench/TimeKeepingReporter.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"

namespace {

constexpr int kBodies = 3000;
constexpr float kField = 3000.0f;
constexpr float kMaxSpeed = 2.0f;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

constexpr float kRadius = 0.5f;

struct Disc {
  glm::vec2 Position;
  glm::vec2 Velocity;
};

std::vector<Disc> Discs() {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-kField / 2.0f, kField / 2.0f);
  std::uniform_real_distribution<float> speed(-kMaxSpeed, kMaxSpeed);
  std::vector<Disc> discs(kBodies);
  for (Disc& disc : discs) {
    disc.Position = {place(random), place(random)};
    disc.Velocity = {speed(random), speed(random)};
  }
  return discs;
}

std::unique_ptr<engine::Runtime> CircleScene() {
  auto runtime = std::make_unique<engine::Runtime>(VOIDRIFT_DATA_DIR, 1);
  engine::InstallStandardSubsystems(*runtime);
  for (const Disc& place : Discs()) {
    engine::GameObject& disc = runtime->GetScene().CreateObject("Disc");
    disc.GetTransform().SetPosition({place.Position, 0.0f});
    engine::RigidBody2D& body = disc.AddComponent<engine::RigidBody2D>();
    body.GravityScale = 0.0f;
    body.SetLinearVelocity(place.Velocity);
    disc.AddComponent<engine::CircleCollider2D>().Radius = kRadius;
  }
  // The bodies are built in the first frame's physics phase; that frame is not measured.
  runtime->Step(kFrame);
  return runtime;
}

// Apart, so callgrind can count the frames alone (--toggle-collect='*PlayFrames*').
[[gnu::noinline]] void PlayFrames(engine::Runtime& runtime) {
  for (int frame = 0; frame < kFrames; ++frame) runtime.Step(kFrame);
}

void BM_CircleBodies600Frames(benchmark::State& state) {
  double frameMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Runtime> runtime = CircleScene();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    PlayFrames(*runtime);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    frameMs += took.count() / kFrames;
    runtime.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = benchmark::Counter(frameMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CircleBodies600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same world in Box2D alone, each body of mass 1 as the runtime's default.
struct RawWorld {
  b2World World{b2Vec2(0.0f, 0.0f)};
  std::vector<b2Body*> Bodies;
  std::vector<glm::vec2> Places;
  double Owed = 0.0;

  RawWorld() {
    b2CircleShape circle;
    circle.m_radius = kRadius;
    const float density = 1.0f / (b2_pi * kRadius * kRadius);
    for (const Disc& disc : Discs()) {
      b2BodyDef definition;
      definition.type = b2_dynamicBody;
      definition.position.Set(disc.Position.x, disc.Position.y);
      definition.linearVelocity.Set(disc.Velocity.x, disc.Velocity.y);
      definition.gravityScale = 0.0f;
      b2Body* body = World.CreateBody(&definition);
      body->CreateFixture(&circle, density);
      Bodies.push_back(body);
    }
    Places.resize(Bodies.size());
  }

  void Frame() {
    Owed += kFrame;
    while (Owed + 1e-6 >= engine::PhysicsWorld::kFixedStep) {
      Owed -= engine::PhysicsWorld::kFixedStep;
      World.Step(engine::PhysicsWorld::kFixedStep, engine::PhysicsWorld::kVelocityIterations,
                 engine::PhysicsWorld::kPositionIterations);
      for (std::size_t i = 0; i < Bodies.size(); ++i) {
        const b2Vec2& at = Bodies[i]->GetPosition();
        Places[i] = {at.x, at.y};
      }
    }
  }
};

[[gnu::noinline]] void PlayFrames(RawWorld& world) {
  for (int frame = 0; frame < kFrames; ++frame) world.Frame();
}

void BM_RawBox2D600Frames(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<RawWorld>();
    world->World.Step(0.0f, 0, 0);  // builds the contact lists, as the runtime's unmeasured frame
    state.ResumeTiming();
    PlayFrames(*world);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RawBox2D600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto all = reporter.Time("BM_CircleBodies600Frames");
  const auto raw = reporter.Time("BM_RawBox2D600Frames");
  if (all && raw) {
    const double frame = *all / kFrames;
    std::printf("%.3f ms a frame, Box2D alone %.3f ms: ratio %.2f (aim 1.08); %.2f of 16.7 ms\n",
                frame, *raw / kFrames, *all / *raw, frame / (1000.0 / 60.0));
  }
  benchmark::Shutdown();
  return 0;
}
