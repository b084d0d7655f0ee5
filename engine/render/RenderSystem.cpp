/*
 * Draws a frame in the Render phase: it picks a camera, builds its view, clears the surface, then
 * draws the stars and the scene over them. Both passes share one renderer, so each begins its own
 * frame and flushes before the other starts. Problems go through Report, which keeps a lasting one
 * from filling the log.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffects.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/StarfieldBackground.h"
#include "engine/runtime/Runtime.h"

namespace engine {
void RenderSystem::RunPhase(FramePhase phase, Runtime& runtime) {
  if (phase != FramePhase::Render) return;
  RenderSurface* surface = runtime.Find<RenderSurface>();
  if (!surface || !surface->Renderer()) return;
  Camera* camera = CurrentCamera(runtime.GetScene());
  if (!camera) return;
  std::optional<CameraView> view = ViewOf(*camera, surface->Width(), surface->Height(), runtime);
  if (!view) return;

  SDL_Renderer* target = surface->Renderer();
  surface->Clear(camera->Background);
  // Stars go first so that the scene covers them. If they fail, the scene is skipped and SDL's
  // error is still the one reported.
  if (!DrawStars(target, *view, camera->FieldOfViewFor(view->Width(), view->Height())) ||
      !DrawScene(target, *view, runtime.GetScene())) {
    Report(runtime, std::string("the frame could not be drawn: ") + SDL_GetError());
    return;
  }
  // After a good frame the same problem counts as new and is logged again.
  _lastProblem.clear();
}

Camera* RenderSystem::CurrentCamera(const Scene& scene) {
  Camera* kept = _camera.Get();
  // The kept camera wins even when another shown camera comes earlier in the scene; the search
  // runs only once it is gone or hidden.
  if (kept && kept->GetGameObject().ActiveInHierarchy()) return kept;
  _camera.Reset();
  for (Camera* camera : scene.FindComponents<Camera>()) {
    if (camera->GetGameObject().ActiveInHierarchy()) {
      _camera = RefTo(*camera);
      return camera;
    }
  }
  return nullptr;
}

std::optional<CameraView> RenderSystem::ViewOf(const Camera& camera, int width, int height,
                                               Runtime& runtime) {
  const Transform& transform = camera.GetTransform();
  try {
    return CameraView(transform.Position(), transform.Rotation(), width, height,
                      camera.FieldOfViewFor(width, height), camera.NearClip, camera.FarClip);
  } catch (const std::invalid_argument& e) {
    // Bad camera fields or an empty surface make CameraView throw. The frame is then skipped
    // before the clear.
    Report(runtime, "camera " + camera.GetGameObject().Path() + ": " + e.what());
    return std::nullopt;
  }
}

bool RenderSystem::DrawStars(SDL_Renderer* target, const CameraView& view, float fieldOfView) {
  // Seen from the origin with the camera's rotation: only a layer's own parallax moves it as the
  // camera travels. The far plane reaches past the farthest star whatever the clip distance.
  float farthest = 0.0f;
  for (const StarfieldBackground* stars : _starfields.Items()) {
    if (stars->GetGameObject().ActiveInHierarchy())
      farthest = std::max(farthest, stars->Settings.FarDepth + stars->Settings.TileSize);
  }
  // With no shown starfield the distance stays 0, and a view whose far plane is not beyond its
  // near plane would throw. Having nothing to draw counts as success. Otherwise a FarDepth of 900
  // with a TileSize of 100 puts the far plane at 1000.
  if (farthest <= view.Near()) return true;
  _renderer.BeginFrame(CameraView(glm::vec3(0.0f), view.Rotation(), view.Width(), view.Height(),
                                  fieldOfView, view.Near(), farthest));
  for (const StarfieldBackground* stars : _starfields.Items()) {
    // The view sits at the origin, so the real camera position is handed over separately for the
    // parallax.
    if (stars->GetGameObject().ActiveInHierarchy()) stars->Draw(_renderer, view.Position());
  }
  return _renderer.Flush(target);
}

bool RenderSystem::DrawScene(SDL_Renderer* target, const CameraView& view, const Scene& scene) {
  _renderer.BeginFrame(view);
  for (const MeshRenderer* renderer : _meshRenderers.Items()) {
    const Mesh* mesh = renderer->GetMesh();
    if (!mesh || !renderer->GetGameObject().ActiveInHierarchy()) continue;
    _renderer.Submit(*mesh, renderer->GetTransform().LocalToWorld(), renderer->Color,
                     renderer->Emissive, renderer->Blend, renderer->DepthBias);
  }
  if (const auto* effects = scene.GetRuntime().Find<ParticleEffects>())
    SubmitParticleEffects(_renderer, *effects);
  const bool drawn = _renderer.Flush(target);
  // Copied after the scene's flush, so the star pass, which used the same renderer, leaves no
  // counts here.
  _stats = _renderer.Stats();
  return drawn;
}

void RenderSystem::Report(Runtime& runtime, const std::string& problem) {
  // Only the latest problem is remembered, so two that alternate are both logged each time.
  if (problem == _lastProblem) return;
  _lastProblem = problem;
  runtime.GetLog().Write("Render: " + problem);
}

}  // namespace engine
