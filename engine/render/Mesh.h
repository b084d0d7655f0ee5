#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct BoundingSphere {
  glm::vec3 Centre{0.0f};
  float Radius = 0.0f;
};

// An indexed triangle mesh in its own local space, drawn flat-shaded. Front faces wind so that
// cross(b - a, c - a) points out of the surface. The bounding sphere is computed once here so the
// renderer can reject whole meshes without touching their vertices.
class Mesh {
 public:
  Mesh() = default;
  // Throws std::invalid_argument if the index count is not a multiple of 3 or an index is out of
  // range.
  Mesh(std::vector<glm::vec3> positions, std::vector<uint32_t> indices);

  const std::vector<glm::vec3>& Positions() const { return _positions; }
  const std::vector<uint32_t>& Indices() const { return _indices; }
  size_t TriangleCount() const { return _indices.size() / 3; }
  const BoundingSphere& Bounds() const { return _bounds; }

 private:
  std::vector<glm::vec3> _positions;
  std::vector<uint32_t> _indices;
  BoundingSphere _bounds;
};

}  // namespace engine
