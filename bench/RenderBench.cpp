// Frame cost of a large asteroid field: whole-mesh culling must make 3,000 rocks with 300 in view
// cost about the same as drawing just those 300.

#include <vector>

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include "bench/TimeKeepingReporter.h"

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SeededRandom.h"
#include "engine/render/Shapes.h"

namespace {

// Builds one fixed field of rocks and draws it through the renderer twice over, once with the
// out-of-view rocks submitted and once without them. The field sorts its rocks into visible and
// hidden with its own sphere test, and DrawFrames checks that the renderer's culling agrees. Both
// benchmarks share the field, the camera and the drawing loop, so the hidden rocks are the
// difference between their times.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kVisibleRocks = 300;
constexpr int kAllRocks = 3000;
constexpr float kFieldHalfSize = 1500.0f;

// Mesh points into the field's own mesh list, so an instance is good only as long as that field
// lives.
struct RockInstance {
  const engine::Mesh* Mesh;
  glm::mat4 Model;
};

// Used both to sort the rocks and to draw them. The two must see the same view, or the count of
// 300 no longer holds. Rocks at z from -5 to 5 lie 55 to 65 units in front of it.
engine::CameraView FieldCamera() {
  return engine::CameraView({0.0f, 0.0f, -60.0f}, glm::identity<glm::quat>(), kWidth, kHeight);
}

// A few shared rock shapes, many placed copies: 300 inside the view, the rest scattered over a
// field far larger than it.
class RockField {
 public:
  // Places rocks at random and keeps those that fall on the wanted side of the view test, until
  // there are 300 visible and 2,700 hidden. The fixed seeds give the same field on each run.
  RockField() {
    // The meshes are finished before the first Place, which hands out pointers into this vector;
    // growing it later could move them.
    for (uint64_t seed = 1; seed <= 4; ++seed)
      _meshes.push_back(engine::MakeRock(1.0f, seed, 0.6f));
    const engine::CameraView camera = FieldCamera();
    engine::SeededRandom random(2024);
    while (_visible.size() < kVisibleRocks) {
      const RockInstance rock =
          Place(random, {random.Range(-55, 55), random.Range(-28, 28), random.Range(-5, 5)});
      if (IsVisible(camera, rock)) _visible.push_back(rock);
    }
    while (_hidden.size() < kAllRocks - kVisibleRocks) {
      const RockInstance rock =
          Place(random, {random.Range(-kFieldHalfSize, kFieldHalfSize),
                         random.Range(-kFieldHalfSize, kFieldHalfSize), random.Range(-5, 5)});
      if (!IsVisible(camera, rock)) _hidden.push_back(rock);
    }
  }

  const std::vector<RockInstance>& Visible() const { return _visible; }
  const std::vector<RockInstance>& Hidden() const { return _hidden; }

 private:
  RockInstance Place(engine::SeededRandom& random, glm::vec3 position) const {
    const glm::quat spin = glm::angleAxis(random.Range(0, 6.283f), random.UnitVector());
    const float size = random.Range(1.0f, 2.5f);
    // Read from the right: the rock is scaled, then turned, then moved, so its position is not
    // scaled or rotated.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(spin) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(size));
    return {&_meshes[random.NextU64() % _meshes.size()], model};
  }

  static bool IsVisible(const engine::CameraView& camera, const RockInstance& rock) {
    const engine::BoundingSphere& bounds = rock.Mesh->Bounds();
    const glm::vec3 centre(rock.Model * glm::vec4(bounds.Centre, 1.0f));
    // The first column's length is the rock's scale, since rotation keeps lengths: at size 2 the
    // bounding radius doubles. This holds only because Place scales evenly on all axes.
    return camera.IsSphereVisible(centre, bounds.Radius * glm::length(glm::vec3(rock.Model[0])));
  }

  std::vector<engine::Mesh> _meshes;
  std::vector<RockInstance> _visible;
  std::vector<RockInstance> _hidden;
};

// Built on the first call, which DrawFrames makes before its timed loop, and then shared by each
// later run.
const RockField& Field() {
  static const RockField field;
  return field;
}

void DrawFrames(benchmark::State& state, bool withHidden) {
  const RockField& field = Field();
  engine::SoftwareTarget target(kWidth, kHeight);
  engine::Renderer renderer;
  const engine::CameraView camera = FieldCamera();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.Renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target.Renderer());
    renderer.BeginFrame(camera);
    // Interleaved, as a real scene would submit them.
    for (size_t i = 0; i < field.Hidden().size() || i < field.Visible().size(); ++i) {
      // The first 300 turns can submit one rock of each kind; the other 2,400 have only hidden
      // rocks left.
      if (withHidden && i < field.Hidden().size()) {
        renderer.Submit(*field.Hidden()[i].Mesh, field.Hidden()[i].Model, {0.55f, 0.5f, 0.45f, 1});
      }
      if (i < field.Visible().size()) {
        renderer.Submit(*field.Visible()[i].Mesh, field.Visible()[i].Model,
                        {0.55f, 0.5f, 0.45f, 1});
      }
    }
    if (!renderer.Flush(target.Renderer())) state.SkipWithError(SDL_GetError());
    // SDL queues draw commands, so the flush brings the actual rasterising into the timed loop.
    SDL_RenderFlush(target.Renderer());
  }
  const engine::RenderStats& stats = renderer.Stats();
  // Must come out the same either way: 3,000 submitted less 2,700 culled, or 300 less none.
  // Otherwise the two benchmarks would not draw equal work.
  if (stats.MeshesSubmitted - stats.MeshesCulled != kVisibleRocks) {
    state.SkipWithError("the field does not have exactly 300 rocks in view");
  }
  state.counters["meshes"] = stats.MeshesSubmitted;
  state.counters["drawn"] = stats.MeshesSubmitted - stats.MeshesCulled;
  state.counters["triangles"] = stats.TrianglesDrawn;
}

void BM_RockField3000With300InView(benchmark::State& state) {
  DrawFrames(state, true);
}
void BM_Only300VisibleRocks(benchmark::State& state) {
  DrawFrames(state, false);
}

BENCHMARK(BM_RockField3000With300InView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Only300VisibleRocks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The names must match the registered functions, or no ratio is printed. A ratio near 1 means
  // the hidden rocks cost little.
  return RunWithRatios(argc, argv,
                       {{"3,000 rocks with 300 in view against those 300 alone",
                         "BM_RockField3000With300InView", "BM_Only300VisibleRocks"}});
}
