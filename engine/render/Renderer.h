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
  // Mixes colour over what is behind it by alpha, drawn in depth order: a see-through figure.
  Translucent,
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
  int SquaresDrawn = 0;   // screen squares (particles, stars)
  int GeometryCalls = 0;  // one per run of primitives sharing a blend mode, in depth order
  int DrawCalls = 0;      // SDL drawing calls made: geometry and rectangle fills
};

// How a frame's primitives reach SDL. A graphics back end sets its state up for every draw call
// and for every change of blend mode, so `Merged` draws a primitive with the nearest earlier run
// of its blend mode when nothing it would move ahead of overlaps it on screen (the same pixels,
// in fewer calls), and its squares in the run's one geometry call. `InDepthOrder` cuts a run at
// every change of blend mode and fills squares as rectangles: SDL's software renderer fills a
// rectangle given as geometry blended whatever the blend mode, and gains nothing from fewer
// calls. `ByTarget` takes the one that suits the renderer drawn on.
enum class DrawBatching { ByTarget, Merged, InDepthOrder };

// Software-friendly 3D drawing through SDL_RenderGeometry: flat-shaded triangles sorted back to
// front (painter's algorithm), no depth buffer. Call BeginFrame, submit, then Flush. Buffers are
// kept across frames, so a steady scene allocates nothing after its first frames.
class Renderer {
 public:
  void SetLight(const DirectionalLight& light) { _light = light; }
  void SetBatching(DrawBatching batching) { _batching = batching; }
  const DirectionalLight& Light() const { return _light; }

  // Starts a frame seen by the camera; drops what was submitted but not flushed.
  void BeginFrame(const CameraView& camera);
  const CameraView& Camera() const { return _camera; }

  // A mesh under a model transform. Lit colour is color.rgb * (ambient + diffuse) + emissive.
  // `depthBias` units are taken off its depth when sorting, so it draws over what it is inside.
  void Submit(const Mesh& mesh, const glm::mat4& model, glm::vec4 color,
              glm::vec3 emissive = glm::vec3(0.0f), BlendMode blend = BlendMode::Opaque,
              float depthBias = 0.0f);
  // A camera-facing square `worldSize` units across, unlit.
  void SubmitBillboard(glm::vec3 centre, float worldSize, glm::vec4 color,
                       BlendMode blend = BlendMode::Additive);
  // A camera-facing square of a fixed size in pixels, unlit and additive.
  void SubmitPoint(glm::vec3 centre, float pixelSize, glm::vec4 color);
  void SubmitPoints(std::span<const glm::vec3> centres, float pixelSize, glm::vec4 color);

  // Draws everything submitted since BeginFrame, back to front whatever the blend mode, so a star
  // behind a rock stays hidden and a glow in front of it adds on top. Returns false with
  // SDL_GetError() set if SDL refused to draw.
  [[nodiscard]] bool Flush(SDL_Renderer* target);

  // Counts of the last flushed frame.
  const RenderStats& Stats() const { return _lastStats; }

 private:
  // A triangle or a screen square, by its index in its own list.
  struct DepthKey {
    float Depth;
    uint32_t Run;  // the run it goes in, while runs are merged
    uint32_t Index;
    BlendMode Blend;
    bool Square;
  };
  struct Square {
    SDL_Rect Pixels;
    SDL_Color Color;
  };
  // A run of primitives drawn in one call, and the screen box holding them all.
  struct Run {
    BlendMode Blend;
    glm::vec2 Low;
    glm::vec2 High;
  };

  void SubmitTriangle(const glm::vec3 (&view)[3], SDL_Color color, BlendMode blend,
                      float depthBias = 0.0f);
  void SubmitScreenSquare(glm::vec3 viewCentre, float halfPixels, SDL_Color color, BlendMode blend);
  void AddTriangle(float depth, BlendMode blend, const SDL_Vertex& a, const SDL_Vertex& b,
                   const SDL_Vertex& c);
  SDL_Vertex ToScreenVertex(glm::vec3 view, SDL_Color color) const;
  // The depth a triangle is sorted by.
  static float Depth(const glm::vec3 (&view)[3], float depthBias);
  void SortBackToFront();
  bool MergesRuns(SDL_Renderer* target) const;
  void MergeRuns();
  void ScreenBox(const DepthKey& key, glm::vec2& low, glm::vec2& high) const;
  bool DrawRun(SDL_Renderer* target, BlendMode blend, size_t firstKey, size_t endKey, bool merged);
  bool DrawTriangles(SDL_Renderer* target, size_t firstKey, size_t endKey);
  bool DrawSquares(SDL_Renderer* target, size_t firstKey, size_t endKey);
  bool DrawTrianglesAndSquares(SDL_Renderer* target, size_t firstKey, size_t endKey);

  CameraView _camera;
  TriangleClipper _clipper{_camera};
  DirectionalLight _light;
  DrawBatching _batching = DrawBatching::ByTarget;
  glm::vec3 _toLightInView{0.0f, 0.0f, -1.0f};
  std::vector<SDL_Vertex> _triangles;  // three vertices per triangle, in submission order
  std::vector<Square> _squares;
  std::vector<DepthKey> _keys;
  std::vector<DepthKey> _sortedKeys;
  std::vector<uint32_t> _radix;  // each key's depth as a number sorting farthest first
  std::vector<uint32_t> _sortedRadix;
  std::vector<Run> _runs;
  std::vector<SDL_Vertex> _sorted;
  std::vector<int> _sortedIndices;
  std::vector<glm::vec3> _viewPositions;
  std::vector<glm::vec2> _pixelPositions;
  RenderStats _stats;
  RenderStats _lastStats;
};

}  // namespace engine
