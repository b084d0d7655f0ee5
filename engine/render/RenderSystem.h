#pragma once
// Draws the 3D scene each frame on the render surface's target, when it has one: the camera's
// background, the starfields, every shown mesh renderer, the particles.

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshCache.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer;
class Runtime;
class Scene;
class StarfieldBackground;

class RenderSystem : public Subsystem {
 public:
  void RunPhase(FramePhase phase, Runtime& runtime) override;

  MeshCache& Meshes() { return _meshes; }
  // The light of the scene is set here.
  Renderer& GetRenderer() { return _renderer; }
  // Counts of the last drawn frame's scene (the stars not included).
  const RenderStats& Stats() const { return _stats; }

  // Components list themselves here while they live, so a frame never searches the scene.
  DrawList<MeshRenderer>& MeshRenderers() { return _meshRenderers; }
  DrawList<StarfieldBackground>& Starfields() { return _starfields; }

  // The camera whose view is drawn. It stays until it is destroyed or hidden; then the first
  // shown camera in the scene takes over. nullptr when no camera is shown.
  Camera* CurrentCamera(const Scene& scene);

 private:
  std::optional<CameraView> ViewOf(const Camera& camera, int width, int height, Runtime& runtime);
  // False with SDL_GetError() set when SDL refused to draw.
  bool DrawStars(SDL_Renderer* target, const CameraView& view, float fieldOfView);
  bool DrawScene(SDL_Renderer* target, const CameraView& view, const Scene& scene);
  void Report(Runtime& runtime, const std::string& problem);

  Renderer _renderer;
  MeshCache _meshes;
  DrawList<MeshRenderer> _meshRenderers;
  DrawList<StarfieldBackground> _starfields;
  Ref<Camera> _camera;
  RenderStats _stats;
  // The last problem written to the log, so a broken camera is not reported every frame.
  std::string _lastProblem;
};

}  // namespace engine
