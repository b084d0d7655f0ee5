/*
 * Turns meshes, billboards and points into screen triangles and pixel squares, then paints them
 * far to near through SDL. BeginFrame fixes the camera, clipper and light direction that the
 * submit calls depend on, so it must come first. Each submit call culls, lights and projects at
 * once, leaving finished primitives in `_triangles` and `_squares` and one entry per primitive in
 * `_keys`. Flush reorders just the small keys, cuts them into runs of one blend mode and gathers
 * each run's primitives by index. The scratch vectors are members so that their capacity is
 * reused.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

Uint8 ToChannel(float value) {
  // Clamping comes first because lit colours can exceed 1, and converting an out-of-range float to
  // Uint8 is undefined. Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
  return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToColor(glm::vec3 rgb, float alpha) {
  return {ToChannel(rgb.x), ToChannel(rgb.y), ToChannel(rgb.z), ToChannel(alpha)};
}

// Largest stretch the model matrix applies to any direction, bounding-sphere-safe.
float MaxScale(const glm::mat4& model) {
  // Squared lengths of the transformed axes are compared so that one square root is enough: a
  // scale of (1, 2, 3) gives 1, 4 and 9, hence 3.
  const float x = glm::dot(glm::vec3(model[0]), glm::vec3(model[0]));
  const float y = glm::dot(glm::vec3(model[1]), glm::vec3(model[1]));
  const float z = glm::dot(glm::vec3(model[2]), glm::vec3(model[2]));
  return std::sqrt(std::max({x, y, z}));
}

}  // namespace

void Renderer::BeginFrame(const CameraView& camera) {
  _camera = camera;
  _clipper = TriangleClipper(camera);
  // The mat3 drops the camera's translation, which must not affect a direction. The sign flip
  // makes it point toward the light, and unit length lets Submit use the dot product as a cosine.
  // A SetLight call after this changes the colours of later meshes, but not the direction until
  // the next BeginFrame.
  _toLightInView = glm::normalize(glm::mat3(camera.WorldToView()) * -_light.Direction);
  _triangles.clear();
  _keys.clear();
  _stats = {};
}

// Works in camera space throughout: vertices are transformed once into `_viewPositions`, then each
// triangle is culled by facing, lit with one flat colour, and either added directly or sent
// through SubmitTriangle for clipping.
void Renderer::Submit(const Mesh& mesh, const glm::mat4& model, glm::vec4 color, glm::vec3 emissive,
                      BlendMode blend, float depthBias) {
  ++_stats.MeshesSubmitted;
  // Reject the whole mesh from its bounding sphere before any vertex is touched: most of a large
  // field is off screen.
  const BoundingSphere& bounds = mesh.Bounds();
  const glm::vec3 viewCentre = _camera.ToView(glm::vec3(model * glm::vec4(bounds.Centre, 1.0f)));
  // The radius is in model units, so it must grow with the model's scale before it is compared
  // with the view.
  const float radius = bounds.Radius * MaxScale(model);
  if (!_camera.IsViewSphereVisible(viewCentre, radius)) {
    ++_stats.MeshesCulled;
    return;
  }

  const glm::mat4 modelView = _camera.WorldToView() * model;
  const std::vector<glm::vec3>& positions = mesh.Positions();
  _viewPositions.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    _viewPositions[i] = glm::vec3(modelView * glm::vec4(positions[i], 1.0f));
  }
  // Most meshes are wholly in view: their triangles need no clipping, and each corner is
  // projected once for all the triangles it belongs to.
  const bool unclipped = _clipper.Holds(viewCentre, radius);
  if (unclipped) {
    _pixelPositions.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
      _pixelPositions[i] = _camera.ViewToPixel(_viewPositions[i]);
  }

  // A mirroring transform turns the winding around, and with it which side is the front.
  const float facing = glm::determinant(glm::mat3(model)) < 0.0f ? -1.0f : 1.0f;
  const glm::vec3 base(color);
  const glm::vec3 ambient = _light.Ambient;
  const glm::vec3 lightColor = _light.Color;
  const std::vector<uint32_t>& indices = mesh.Indices();
  // Indices are read in threes, so their count must be a multiple of three.
  for (size_t i = 0; i < indices.size(); i += 3) {
    const glm::vec3 triangle[3] = {_viewPositions[indices[i]], _viewPositions[indices[i + 1]],
                                   _viewPositions[indices[i + 2]]};
    const glm::vec3 normal =
        facing * glm::cross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
    // The eye sits at the origin of camera space: a front face has its normal toward it.
    if (glm::dot(normal, triangle[0]) >= 0.0f) continue;
    // The squared length of a tiny normal can underflow to zero even after the facing test passed,
    // and the division below needs it positive.
    const float lengthSquared = glm::dot(normal, normal);
    if (lengthSquared <= 0.0f) continue;
    const float diffuse =
        std::max(0.0f, glm::dot(normal, _toLightInView) / std::sqrt(lengthSquared));
    // With base 0.5, ambient 0.2, light 0.85 and diffuse 1 this is 0.5 * 1.05 = 0.525 before
    // emissive, stored as 134. Emissive is added after the product, so neither the base colour nor
    // the light dims it.
    const glm::vec3 lit = base * (ambient + lightColor * diffuse) + emissive;
    const SDL_Color litColor = ToColor(lit, blend == BlendMode::Opaque ? 1.0f : color.w);
    if (!unclipped) {
      SubmitTriangle(triangle, litColor, blend, depthBias);
      continue;
    }
    const auto corner = [&](uint32_t index) {
      return SDL_Vertex{{_pixelPositions[index].x, _pixelPositions[index].y}, litColor, {0, 0}};
    };
    AddTriangle(Depth(triangle, depthBias), blend, corner(indices[i]), corner(indices[i + 1]),
                corner(indices[i + 2]));
  }
}

// Averages the corners' view z, which grows away from the eye. Corners at 4, 5 and 9 with a bias
// of 1 sort at 5, so they are painted later than an unbiased triangle at 6.
float Renderer::Depth(const glm::vec3 (&view)[3], float depthBias) {
  return (view[0].z + view[1].z + view[2].z) * (1.0f / 3.0f) - depthBias;
}

void Renderer::SubmitTriangle(const glm::vec3 (&view)[3], SDL_Color color, BlendMode blend,
                              float depthBias) {
  TriangleClipper::Polygon polygon;
  // Clipping can leave more than three corners, which the loop below turns into a fan around the
  // first: five corners give (0,1,2), (0,2,3) and (0,3,4).
  const size_t corners = _clipper.Clip(view, polygon);
  if (corners == 0) return;
  // Taken from the whole triangle, not the clipped pieces, so every piece shares one depth and a
  // triangle does not change its place in the order as it crosses the view's edge.
  const float depth = Depth(view, depthBias);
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
  // The size is in world units, so it shrinks with distance: a worldSize of 2 at 50 pixels per
  // unit gives a half width of 50 pixels.
  const float halfPixels = 0.5f * worldSize * _camera.PixelsPerUnitAt(view.z);
  SubmitScreenSquare(view, halfPixels, ToColor(glm::vec3(color), color.w), blend);
}

void Renderer::SubmitPoint(glm::vec3 centre, float pixelSize, glm::vec4 color) {
  const glm::vec3 view = _camera.ToView(centre);
  // Radius zero tests the centre alone. The near check also keeps points behind the eye from being
  // projected.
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
  // Pixel i has its centre at i + 0.5, so this is the first pixel whose centre is at or past the
  // edge. With p.x = 10 and halfPixels = 1.25 the edges 8.75 and 11.25 give 9 and 11: pixels 9 and
  // 10, the right end excluded.
  const auto edge = [](float at) { return static_cast<int>(std::ceil(at - 0.5f)); };
  const int left = edge(p.x - halfPixels), right = edge(p.x + halfPixels);
  const int top = edge(p.y - halfPixels), bottom = edge(p.y + halfPixels);
  // A square smaller than a pixel can fall between pixel centres and cover none; it is dropped
  // before a key or a square is stored.
  if (right <= left || bottom <= top) return;
  // The index is the list's size before the push below, so the key must be made first. Run stays 0
  // until MergeRuns assigns it.
  _keys.push_back({viewCentre.z, 0, static_cast<uint32_t>(_squares.size()), blend, true});
  _squares.push_back({{left, top, right - left, bottom - top}, color});
}

void Renderer::AddTriangle(float depth, BlendMode blend, const SDL_Vertex& a, const SDL_Vertex& b,
                           const SDL_Vertex& c) {
  // Counts whole triangles already stored: with six vertices in the list the new triangle gets
  // index 2. The key must therefore be pushed before the vertices.
  _keys.push_back({depth, 0, static_cast<uint32_t>(_triangles.size() / 3), blend, false});
  _triangles.insert(_triangles.end(), {a, b, c});
}

bool Renderer::Flush(SDL_Renderer* target) {
  // Sums do not depend on their order: what is wholly added (a sky of stars) needs no sorting.
  const bool allAdded = std::all_of(_keys.begin(), _keys.end(), [](const DepthKey& key) {
    return key.Blend == BlendMode::Additive;
  });
  if (!allAdded) SortBackToFront();

  SDL_BlendMode previousMode = SDL_BLENDMODE_NONE;
  // Blend mode and draw colour belong to the caller's renderer and are changed by the drawing
  // below, so both are saved here and put back after the last run.
  SDL_GetRenderDrawBlendMode(target, &previousMode);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(target, &r, &g, &b, &a);
  const bool merged = MergesRuns(target);
  // When everything is additive there is already a single run, so there is nothing to merge.
  if (merged && !allAdded) MergeRuns();
  bool drawn = true;
  size_t runStart = 0;
  // k runs one past the last key so that the final run is closed too; with no keys the loop body
  // is never entered.
  for (size_t k = 1; k <= _keys.size(); ++k) {
    if (k == _keys.size() || _keys[k].Blend != _keys[runStart].Blend) {
      // DrawRun stands before `&& drawn` so that a failed run does not short-circuit the ones
      // after it; the failure is still returned.
      drawn = DrawRun(target, _keys[runStart].Blend, runStart, k, merged) && drawn;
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
  // The finished counts are published in one step, so Stats() does not show a frame that is still
  // being gathered.
  _lastStats = _stats;
  _stats = {};
  return drawn;
}

void Renderer::SortBackToFront() {
  // A stable radix sort on the depth's bits, farthest first: ties keep submission order, so that
  // equal depths draw the same way every frame, in four passes over the keys instead of a
  // comparison sort's many.
  const size_t count = _keys.size();
  _radix.resize(count);
  // Flipping negative floats' bits and setting the positives' top bit makes unsigned order match
  // float order; the outer inversion puts far first. Depth 1.0 (0x3F800000) becomes 0x407FFFFF and
  // 2.0 (0x40000000) becomes 0x3FFFFFFF, so 2.0 sorts earlier.
  for (size_t k = 0; k < count; ++k) {
    const float depth = _keys[k].Depth + 0.0f;  // -0 as 0
    uint32_t bits = 0;
    std::memcpy(&bits, &depth, sizeof bits);
    // In the floats' order as unsigned numbers, then turned around.
    _radix[k] = ~((bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u);
  }
  _sortedKeys.resize(count);
  _sortedRadix.resize(count);
  // Goes from the lowest byte to the highest; each pass must be stable, or it would undo the order
  // set by the passes before it.
  for (int shift = 0; shift < 32; shift += 8) {
    // Counts are stored one slot up, so after the running sum starts[d] is the number of keys with
    // a smaller digit, which is where digit d begins.
    std::array<size_t, 257> starts{};
    for (uint32_t radix : _radix) ++starts[((radix >> shift) & 0xFFu) + 1];
    // Every key with the same digit: this pass would move nothing.
    if (std::find(starts.begin(), starts.end(), count) != starts.end()) continue;
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (size_t k = 0; k < count; ++k) {
      const size_t to = starts[(_radix[k] >> shift) & 0xFFu]++;
      _sortedKeys[to] = _keys[k];
      _sortedRadix[to] = _radix[k];
    }
    // Swapping after each pass that moved keys leaves the latest order in `_keys`, however many
    // passes were skipped.
    _keys.swap(_sortedKeys);
    _radix.swap(_sortedRadix);
  }
}

bool Renderer::MergesRuns(SDL_Renderer* target) const {
  if (_batching != DrawBatching::ByTarget) return _batching == DrawBatching::Merged;
  SDL_RendererInfo info{};
  // If SDL cannot describe the renderer, the result is false and runs stay in depth order.
  return SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void Renderer::ScreenBox(const DepthKey& key, glm::vec2& low, glm::vec2& high) const {
  if (key.Square) {
    const SDL_Rect& pixels = _squares[key.Index].Pixels;
    low = {static_cast<float>(pixels.x), static_cast<float>(pixels.y)};
    high = {static_cast<float>(pixels.x + pixels.w), static_cast<float>(pixels.y + pixels.h)};
    return;
  }
  const SDL_Vertex* corners = &_triangles[static_cast<size_t>(key.Index) * 3];
  low = high = {corners[0].position.x, corners[0].position.y};
  for (int i = 1; i < 3; ++i) {
    const glm::vec2 corner{corners[i].position.x, corners[i].position.y};
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
}

// Assigns each key, far to near, to a run, then regroups the keys by run. A key joins the end of
// its run, so overlap with that run itself is harmless; only the runs it would jump ahead of
// matter. Neighbouring runs have different blend modes, because the last run is tried first, so
// Flush finds the same cuts from the blend modes alone.
void Renderer::MergeRuns() {
  // How many runs back a primitive may move; each one passed is a box test.
  constexpr size_t kReach = 16;
  const auto overlaps = [](const Run& run, glm::vec2 low, glm::vec2 high) {
    // Boxes that merely touch count as overlapping, which can cost a merge but cannot change the
    // picture.
    return low.x <= run.High.x && run.Low.x <= high.x && low.y <= run.High.y && run.Low.y <= high.y;
  };
  _runs.clear();
  bool moved = false;
  for (size_t k = 0; k < _keys.size(); ++k) {
    glm::vec2 low, high;
    ScreenBox(_keys[k], low, high);
    // Back from the last run, over runs it does not overlap, to one of its own blend mode.
    size_t into = _runs.size();
    for (size_t r = _runs.size(); r-- > 0 && _runs.size() - r <= kReach;) {
      if (_runs[r].Blend == _keys[k].Blend) {
        into = r;
        break;
      }
      if (overlaps(_runs[r], low, high)) break;
    }
    if (into == _runs.size()) {
      _runs.push_back({_keys[k].Blend, low, high});
    } else {
      // The box must grow with each primitive, since later keys are tested against the whole run.
      _runs[into].Low = glm::min(_runs[into].Low, low);
      _runs[into].High = glm::max(_runs[into].High, high);
      // Joining the last run leaves the key where it is; only joining an earlier one requires the
      // sort below.
      moved = moved || into + 1 < _runs.size();
    }
    _keys[k].Run = static_cast<uint32_t>(into);
  }
  if (!moved) return;
  // Runs in their order, each keeping its primitives' depth order.
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const DepthKey& a, const DepthKey& b) { return a.Run < b.Run; });
}

bool Renderer::DrawRun(SDL_Renderer* target, BlendMode blend, size_t firstKey, size_t endKey,
                       bool merged) {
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
  if (merged) return DrawTrianglesAndSquares(target, firstKey, endKey);
  bool drawn = true;
  size_t start = firstKey;
  // Cuts the run wherever triangles and squares alternate, as each kind needs its own SDL call.
  // The bound is tested before `_keys[k]` is read, since k reaches endKey to close the last
  // stretch.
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
  // Vertices are copied into key order because SDL draws them in the order given; three per key,
  // with no index list.
  _sorted.resize((endKey - firstKey) * 3);
  for (size_t k = firstKey; k < endKey; ++k) {
    const auto from = static_cast<std::ptrdiff_t>(_keys[k].Index) * 3;
    std::copy_n(_triangles.begin() + from, 3,
                _sorted.begin() + static_cast<std::ptrdiff_t>(k - firstKey) * 3);
  }
  ++_stats.DrawCalls;
  return SDL_RenderGeometry(target, nullptr, _sorted.data(), static_cast<int>(_sorted.size()),
                            nullptr, 0) == 0;
}

bool Renderer::DrawSquares(SDL_Renderer* target, size_t firstKey, size_t endKey) {
  bool drawn = true;
  for (size_t k = firstKey; k < endKey; ++k) {
    const Square& square = _squares[_keys[k].Index];
    // A rectangle fill takes its colour from the renderer's state, unlike geometry, whose vertices
    // carry their own.
    SDL_SetRenderDrawColor(target, square.Color.r, square.Color.g, square.Color.b, square.Color.a);
    drawn = SDL_RenderFillRect(target, &square.Pixels) == 0 && drawn;
  }
  _stats.DrawCalls += static_cast<int>(endKey - firstKey);
  return drawn;
}

bool Renderer::DrawTrianglesAndSquares(SDL_Renderer* target, size_t firstKey, size_t endKey) {
  _sorted.clear();
  _sortedIndices.clear();
  for (size_t k = firstKey; k < endKey; ++k) {
    // Indices refer to the shared vertex list, so each primitive's are offset by the vertices
    // before it: a triangle uses 0, 1, 2 and a square after it 3, 4, 5 and 3, 5, 6.
    const int first = static_cast<int>(_sorted.size());
    if (!_keys[k].Square) {
      const auto from = _triangles.begin() + static_cast<std::ptrdiff_t>(_keys[k].Index) * 3;
      _sorted.insert(_sorted.end(), from, from + 3);
      _sortedIndices.insert(_sortedIndices.end(), {first, first + 1, first + 2});
      continue;
    }
    // The corners and triangles a rectangle fill of these pixels is drawn with.
    const Square& square = _squares[_keys[k].Index];
    const auto left = static_cast<float>(square.Pixels.x);
    const auto top = static_cast<float>(square.Pixels.y);
    const auto right = static_cast<float>(square.Pixels.x + square.Pixels.w);
    const auto bottom = static_cast<float>(square.Pixels.y + square.Pixels.h);
    _sorted.insert(_sorted.end(), {SDL_Vertex{{left, top}, square.Color, {0.0f, 0.0f}},
                                   SDL_Vertex{{right, top}, square.Color, {0.0f, 0.0f}},
                                   SDL_Vertex{{right, bottom}, square.Color, {0.0f, 0.0f}},
                                   SDL_Vertex{{left, bottom}, square.Color, {0.0f, 0.0f}}});
    _sortedIndices.insert(_sortedIndices.end(),
                          {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  ++_stats.DrawCalls;
  return SDL_RenderGeometry(target, nullptr, _sorted.data(), static_cast<int>(_sorted.size()),
                            _sortedIndices.data(), static_cast<int>(_sortedIndices.size())) == 0;
}

}  // namespace engine
