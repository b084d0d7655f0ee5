// Frame cost of a scene of rock objects drawn through the render system: 3,000 mesh renderers with
// 300 in view should cost about as much as the 300 alone, since the draw list and whole-mesh
// culling keep the rest cheap.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "bench/TimeKeepingReporter.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRender.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SeededRandom.h"
#include "engine/render/StarfieldBackground.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kVisibleRocks = 300;
constexpr int kAllRocks = 3000;
constexpr float kFieldHalfSize = 1500.0f;
constexpr float kFrame = 1.0f / 60.0f;
const glm::vec3 kCameraPosition{0.0f, 0.0f, -60.0f};

// A headless runtime drawing every frame into a 1280x720 software target, with a camera, a
// starfield and `count` rocks of four looks: 300 inside the view, the rest over a field far larger.
class RockScene {
 public:
  explicit RockScene(int count) : _runtime(VOIDRIFT_DATA_DIR, 1) {
    engine::InstallStandardSubsystems(_runtime);
    engine::InstallRender(_runtime);
    _runtime.Find<engine::RenderSurface>()->SetTarget(_target.Renderer(), kWidth, kHeight);
    engine::Scene& scene = _runtime.GetScene();
    engine::GameObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition(kCameraPosition);
    eye.AddComponent<engine::Camera>();
    scene.CreateObject("Background").AddComponent<engine::StarfieldBackground>();

    const engine::CameraView view(kCameraPosition, glm::identity<glm::quat>(), kWidth, kHeight);
    engine::SeededRandom random(2024);
    int visible = 0;
    int hidden = 0;
    while (visible + hidden < count) {
      const bool wantVisible = visible < kVisibleRocks;
      const float halfWidth = wantVisible ? 55.0f : kFieldHalfSize;
      const float halfHeight = wantVisible ? 28.0f : kFieldHalfSize;
      const glm::vec3 position{random.Range(-halfWidth, halfWidth),
                               random.Range(-halfHeight, halfHeight), random.Range(-5.0f, 5.0f)};
      const float size = random.Range(1.0f, 2.5f);
      // Hidden rocks keep a margin for their bumps, so none pokes into the view.
      const bool inView = view.IsSphereVisible(position, wantVisible ? 0.0f : 2.0f * size);
      if (inView != wantVisible) continue;
      AddRock(random, position, size, (visible + hidden) % 4 + 1);
      ++(wantVisible ? visible : hidden);
    }
  }

  void Frame() { _runtime.Step(kFrame); }
  const engine::RenderStats& Stats() { return _runtime.Find<engine::RenderSystem>()->Stats(); }

 private:
  void AddRock(engine::SeededRandom& random, glm::vec3 position, float size, int look) {
    engine::GameObject& rock = _runtime.GetScene().CreateObject("Rock");
    engine::Transform& transform = rock.GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(glm::angleAxis(random.Range(0.0f, 6.283f), random.UnitVector()));
    transform.SetLocalScale(glm::vec3(size));
    auto& renderer = rock.AddComponent<engine::MeshRenderer>();
    renderer.SetShape({{"shape", "rock"}, {"radius", 1.0}, {"seed", look}, {"roughness", 0.6}});
    renderer.Color = {0.45f + 0.05f * look, 0.42f, 0.4f, 1.0f};
  }

  // Declared before the runtime, which draws into it until it is gone.
  engine::SoftwareTarget _target{kWidth, kHeight};
  engine::Runtime _runtime;
};

void RunFrames(benchmark::State& state, int rocks) {
  RockScene scene(rocks);
  scene.Frame();
  for (auto _ : state) scene.Frame();
  const engine::RenderStats& stats = scene.Stats();
  state.counters["submitted"] = stats.MeshesSubmitted;
  state.counters["culled"] = stats.MeshesCulled;
  state.counters["triangles"] = stats.TrianglesDrawn;
}

void BM_SceneFrame_3000RocksOf300InView(benchmark::State& state) {
  RunFrames(state, kAllRocks);
}
void BM_SceneFrame_Only300InView(benchmark::State& state) {
  RunFrames(state, kVisibleRocks);
}

BENCHMARK(BM_SceneFrame_3000RocksOf300InView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrame_Only300InView)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto full = reporter.Time("BM_SceneFrame_3000RocksOf300InView");
  const auto visible = reporter.Time("BM_SceneFrame_Only300InView");
  if (full && visible) std::printf("3000 rocks / 300 rocks frame time: %.3f\n", *full / *visible);
  benchmark::Shutdown();
  return 0;
}
