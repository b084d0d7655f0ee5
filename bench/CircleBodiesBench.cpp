// 3,000 moving circle bodies (no gravity, random places over a 3,000 x 3,000 field, small random
// velocities) run for 600 frames through the whole headless frame loop, nothing drawn. Prints the
// milliseconds for the 600 frames and per frame (against 16.7 ms at 60 Hz, 8.3 ms at 120 Hz).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include "bench/TimeKeepingReporter.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"

namespace {

constexpr int kBodies = 3000;
constexpr float kField = 3000.0f;
constexpr float kMaxSpeed = 2.0f;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<engine::Runtime> CircleScene() {
  auto runtime = std::make_unique<engine::Runtime>(VOIDRIFT_DATA_DIR, 1);
  engine::InstallStandardSubsystems(*runtime);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-kField / 2.0f, kField / 2.0f);
  std::uniform_real_distribution<float> speed(-kMaxSpeed, kMaxSpeed);
  for (int i = 0; i < kBodies; ++i) {
    engine::GameObject& disc = runtime->GetScene().CreateObject("Disc");
    disc.GetTransform().SetPosition({place(random), place(random), 0.0f});
    engine::RigidBody2D& body = disc.AddComponent<engine::RigidBody2D>();
    body.GravityScale = 0.0f;
    body.SetLinearVelocity({speed(random), speed(random)});
    disc.AddComponent<engine::CircleCollider2D>().Radius = 0.5f;
  }
  // The bodies are built in the first frame's physics phase; that frame is not measured.
  runtime->Step(kFrame);
  return runtime;
}

void BM_CircleBodies600Frames(benchmark::State& state) {
  double frameMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Runtime> runtime = CircleScene();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) runtime->Step(kFrame);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    frameMs += took.count() / kFrames;
    runtime.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = benchmark::Counter(frameMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CircleBodies600Frames)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const auto all = reporter.Time("BM_CircleBodies600Frames")) {
    const double frame = *all / kFrames;
    std::printf("%.3f ms a frame: %.2f of 16.7 ms at 60 Hz, %.2f of 8.3 ms at 120 Hz\n", frame,
                frame / (1000.0 / 60.0), frame / (1000.0 / 120.0));
  }
  benchmark::Shutdown();
  return 0;
}
