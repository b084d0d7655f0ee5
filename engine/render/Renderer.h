#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <SDL.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/Mesh.h"
#include "engine/render/TriangleClipper.h"

namespace engine {

enum class BlendMode {
  Opaque,    // covers what is behind it; alpha is ignored
  Additive,  // adds colour times alpha: glows, particles, stars
};

struct DirectionalLight {
  glm::vec3 Direction{0.4f, -0.6f, 0.7f};  // the way the light travels, world space
  glm::vec3 Color{0.85f};
  glm::vec3 Ambient{0.2f};
};

struct RenderStats {
  int MeshesSubmitted = 0;
  int MeshesCulled = 0;  // rejected whole by their bounding sphere
  int TrianglesDrawn = 0;
};

// Software-friendly 3D drawing through SDL_RenderGeometry: flat-shaded triangles sorted back to
// front (painter's algorithm), no depth buffer. Call BeginFrame, submit, then Flush.
class Renderer {
 public:
  void SetLight(const DirectionalLight& light) { _light = light; }
  const DirectionalLight& Light() const { return _light; }

  // Starts a frame seen by the camera; clears what was submitted but not flushed.
  void BeginFrame(const CameraView& camera);
  const CameraView& Camera() const { return _camera; }

  // A mesh under a model transform. Lit colour is color.rgb * (ambient + diffuse) + emissive.
  void Submit(const Mesh& mesh, const glm::mat4& model, glm::vec4 color,
              glm::vec3 emissive = glm::vec3(0.0f), BlendMode blend = BlendMode::Opaque);
  // A camera-facing square `worldSize` units across, unlit.
  void SubmitBillboard(glm::vec3 centre, float worldSize, glm::vec4 color,
                       BlendMode blend = BlendMode::Additive);
  // A camera-facing square of a fixed size in pixels, unlit and additive.
  void SubmitPoint(glm::vec3 centre, float pixelSize, glm::vec4 color);
  void SubmitPoints(std::span<const glm::vec3> centres, float pixelSize, glm::vec4 color);

  // Draws everything submitted since BeginFrame: opaque first, then additive, each back to front.
  // Returns false with SDL_GetError() set if SDL refused to draw.
  [[nodiscard]] bool Flush(SDL_Renderer* target);

  // Counts of the last flushed frame.
  const RenderStats& Stats() const { return _lastStats; }

 private:
  struct DepthKey {
    float Depth;
    uint32_t Triangle;
  };
  struct Batch {
    std::vector<SDL_Vertex> Triangles;  // three vertices per triangle, in submission order
    std::vector<DepthKey> Keys;
    std::vector<SDL_Vertex> Sorted;
  };

  Batch& BatchFor(BlendMode blend) { return _batches[blend == BlendMode::Opaque ? 0 : 1]; }
  void SubmitTriangle(Batch& batch, const glm::vec3 (&view)[3], SDL_Color color);
  void SubmitScreenSquare(glm::vec3 viewCentre, float halfPixels, SDL_Color color, Batch& batch);
  SDL_Vertex ToScreenVertex(glm::vec3 view, SDL_Color color) const;

  CameraView _camera;
  TriangleClipper _clipper{_camera};
  DirectionalLight _light;
  glm::vec3 _toLightInView{0.0f, 0.0f, -1.0f};
  Batch _batches[2];
  std::vector<glm::vec3> _viewPositions;
  RenderStats _stats;
  RenderStats _lastStats;
};

}  // namespace engine
