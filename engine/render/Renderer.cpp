#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

Uint8 ToChannel(float value) {
  return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToColor(glm::vec3 rgb, float alpha) {
  return {ToChannel(rgb.x), ToChannel(rgb.y), ToChannel(rgb.z), ToChannel(alpha)};
}

// Largest stretch the model matrix applies to any direction, bounding-sphere-safe.
float MaxScale(const glm::mat4& model) {
  const float x = glm::dot(glm::vec3(model[0]), glm::vec3(model[0]));
  const float y = glm::dot(glm::vec3(model[1]), glm::vec3(model[1]));
  const float z = glm::dot(glm::vec3(model[2]), glm::vec3(model[2]));
  return std::sqrt(std::max({x, y, z}));
}

}  // namespace

void Renderer::BeginFrame(const CameraView& camera) {
  _camera = camera;
  _clipper = TriangleClipper(camera);
  _toLightInView = glm::normalize(glm::mat3(camera.WorldToView()) * -_light.Direction);
  _triangles.clear();
  _keys.clear();
  _stats = {};
}

void Renderer::Submit(const Mesh& mesh, const glm::mat4& model, glm::vec4 color, glm::vec3 emissive,
                      BlendMode blend, float depthBias) {
  ++_stats.MeshesSubmitted;
  // Reject the whole mesh from its bounding sphere before any vertex is touched: most of a large
  // field is off screen.
  const BoundingSphere& bounds = mesh.Bounds();
  const glm::vec3 viewCentre = _camera.ToView(glm::vec3(model * glm::vec4(bounds.Centre, 1.0f)));
  if (!_camera.IsViewSphereVisible(viewCentre, bounds.Radius * MaxScale(model))) {
    ++_stats.MeshesCulled;
    return;
  }

  const glm::mat4 modelView = _camera.WorldToView() * model;
  const std::vector<glm::vec3>& positions = mesh.Positions();
  _viewPositions.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    _viewPositions[i] = glm::vec3(modelView * glm::vec4(positions[i], 1.0f));
  }

  // A mirroring transform turns the winding around, and with it which side is the front.
  const float facing = glm::determinant(glm::mat3(model)) < 0.0f ? -1.0f : 1.0f;
  const glm::vec3 base(color);
  const glm::vec3 ambient = _light.Ambient;
  const glm::vec3 lightColor = _light.Color;
  const std::vector<uint32_t>& indices = mesh.Indices();
  for (size_t i = 0; i < indices.size(); i += 3) {
    const glm::vec3 triangle[3] = {_viewPositions[indices[i]], _viewPositions[indices[i + 1]],
                                   _viewPositions[indices[i + 2]]};
    const glm::vec3 normal =
        facing * glm::cross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
    // The eye sits at the origin of camera space: a front face has its normal toward it.
    if (glm::dot(normal, triangle[0]) >= 0.0f) continue;
    const float lengthSquared = glm::dot(normal, normal);
    if (lengthSquared <= 0.0f) continue;
    const float diffuse =
        std::max(0.0f, glm::dot(normal, _toLightInView) / std::sqrt(lengthSquared));
    const glm::vec3 lit = base * (ambient + lightColor * diffuse) + emissive;
    SubmitTriangle(triangle, ToColor(lit, blend == BlendMode::Opaque ? 1.0f : color.w), blend,
                   depthBias);
  }
}

void Renderer::SubmitTriangle(const glm::vec3 (&view)[3], SDL_Color color, BlendMode blend,
                              float depthBias) {
  TriangleClipper::Polygon polygon;
  const size_t corners = _clipper.Clip(view, polygon);
  if (corners == 0) return;
  const float depth = (view[0].z + view[1].z + view[2].z) * (1.0f / 3.0f) - depthBias;
  const SDL_Vertex first = ToScreenVertex(polygon[0], color);
  SDL_Vertex previous = ToScreenVertex(polygon[1], color);
  for (size_t i = 2; i < corners; ++i) {
    const SDL_Vertex current = ToScreenVertex(polygon[i], color);
    AddTriangle(depth, blend, first, previous, current);
    previous = current;
  }
}

SDL_Vertex Renderer::ToScreenVertex(glm::vec3 view, SDL_Color color) const {
  const glm::vec2 pixel = _camera.ViewToPixel(view);
  return {{pixel.x, pixel.y}, color, {0.0f, 0.0f}};
}

void Renderer::SubmitBillboard(glm::vec3 centre, float worldSize, glm::vec4 color,
                               BlendMode blend) {
  const glm::vec3 view = _camera.ToView(centre);
  // Half the diagonal bounds the square whichever way it faces.
  if (view.z < _camera.Near() || !_camera.IsViewSphereVisible(view, worldSize * 0.7072f)) return;
  const float halfPixels = 0.5f * worldSize * _camera.PixelsPerUnitAt(view.z);
  SubmitScreenSquare(view, halfPixels, ToColor(glm::vec3(color), color.w), blend);
}

void Renderer::SubmitPoint(glm::vec3 centre, float pixelSize, glm::vec4 color) {
  const glm::vec3 view = _camera.ToView(centre);
  if (view.z < _camera.Near() || !_camera.IsViewSphereVisible(view, 0.0f)) return;
  SubmitScreenSquare(view, 0.5f * pixelSize, ToColor(glm::vec3(color), color.w),
                     BlendMode::Additive);
}

void Renderer::SubmitPoints(std::span<const glm::vec3> centres, float pixelSize, glm::vec4 color) {
  for (const glm::vec3& centre : centres) SubmitPoint(centre, pixelSize, color);
}

void Renderer::SubmitScreenSquare(glm::vec3 viewCentre, float halfPixels, SDL_Color color,
                                  BlendMode blend) {
  // The pixels whose centres the square covers, as a triangle would fill them.
  const glm::vec2 p = _camera.ViewToPixel(viewCentre);
  const auto edge = [](float at) { return static_cast<int>(std::ceil(at - 0.5f)); };
  const int left = edge(p.x - halfPixels), right = edge(p.x + halfPixels);
  const int top = edge(p.y - halfPixels), bottom = edge(p.y + halfPixels);
  if (right <= left || bottom <= top) return;
  _keys.push_back({viewCentre.z, static_cast<uint32_t>(_keys.size()),
                   static_cast<uint32_t>(_squares.size()), blend, true});
  _squares.push_back({{left, top, right - left, bottom - top}, color});
}

void Renderer::AddTriangle(float depth, BlendMode blend, const SDL_Vertex& a, const SDL_Vertex& b,
                           const SDL_Vertex& c) {
  _keys.push_back({depth, static_cast<uint32_t>(_keys.size()),
                   static_cast<uint32_t>(_triangles.size() / 3), blend, false});
  _triangles.insert(_triangles.end(), {a, b, c});
}

bool Renderer::Flush(SDL_Renderer* target) {
  // Ties keep submission order so that equal depths draw the same way every frame.
  std::sort(_keys.begin(), _keys.end(), [](const DepthKey& a, const DepthKey& b) {
    return a.Depth > b.Depth || (a.Depth == b.Depth && a.Sequence < b.Sequence);
  });

  SDL_BlendMode previousMode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(target, &previousMode);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(target, &r, &g, &b, &a);
  bool drawn = true;
  size_t runStart = 0;
  for (size_t k = 1; k <= _keys.size(); ++k) {
    if (k == _keys.size() || _keys[k].Blend != _keys[runStart].Blend) {
      drawn = DrawRun(target, _keys[runStart].Blend, runStart, k) && drawn;
      runStart = k;
    }
  }
  SDL_SetRenderDrawBlendMode(target, previousMode);
  SDL_SetRenderDrawColor(target, r, g, b, a);

  _stats.SquaresDrawn = static_cast<int>(_squares.size());
  _stats.TrianglesDrawn = static_cast<int>(_keys.size() - _squares.size());
  _triangles.clear();
  _squares.clear();
  _keys.clear();
  _lastStats = _stats;
  _stats = {};
  return drawn;
}

bool Renderer::DrawRun(SDL_Renderer* target, BlendMode blend, size_t firstKey, size_t endKey) {
  ++_stats.GeometryCalls;
  // Untextured geometry and rectangle fills blend with the renderer's draw blend mode.
  SDL_SetRenderDrawBlendMode(target, blend == BlendMode::Opaque        ? SDL_BLENDMODE_NONE
                                     : blend == BlendMode::Translucent ? SDL_BLENDMODE_BLEND
                                                                       : SDL_BLENDMODE_ADD);
  if (blend == BlendMode::Additive) {
    // Sums do not depend on their order, so a run goes as all its triangles, then its squares.
    std::stable_partition(_keys.begin() + static_cast<std::ptrdiff_t>(firstKey),
                          _keys.begin() + static_cast<std::ptrdiff_t>(endKey),
                          [](const DepthKey& key) { return !key.Square; });
  }
  bool drawn = true;
  size_t start = firstKey;
  for (size_t k = firstKey + 1; k <= endKey; ++k) {
    if (k < endKey && _keys[k].Square == _keys[start].Square) continue;
    drawn =
        (_keys[start].Square ? DrawSquares(target, start, k) : DrawTriangles(target, start, k)) &&
        drawn;
    start = k;
  }
  return drawn;
}

bool Renderer::DrawTriangles(SDL_Renderer* target, size_t firstKey, size_t endKey) {
  _sorted.resize((endKey - firstKey) * 3);
  for (size_t k = firstKey; k < endKey; ++k) {
    const auto from = static_cast<std::ptrdiff_t>(_keys[k].Index) * 3;
    std::copy_n(_triangles.begin() + from, 3,
                _sorted.begin() + static_cast<std::ptrdiff_t>(k - firstKey) * 3);
  }
  return SDL_RenderGeometry(target, nullptr, _sorted.data(), static_cast<int>(_sorted.size()),
                            nullptr, 0) == 0;
}

bool Renderer::DrawSquares(SDL_Renderer* target, size_t firstKey, size_t endKey) {
  bool drawn = true;
  for (size_t k = firstKey; k < endKey; ++k) {
    const Square& square = _squares[_keys[k].Index];
    SDL_SetRenderDrawColor(target, square.Color.r, square.Color.g, square.Color.b, square.Color.a);
    drawn = SDL_RenderFillRect(target, &square.Pixels) == 0 && drawn;
  }
  return drawn;
}

}  // namespace engine
