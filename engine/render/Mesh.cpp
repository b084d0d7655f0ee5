/*
 * Builds an indexed triangle mesh, checking its indices and computing its bounding sphere once at
 * construction, so code that reads the mesh can follow the indices without range checks.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {
namespace {

BoundingSphere ComputeBounds(const std::vector<glm::vec3>& positions) {
  // No points leave a zero-radius sphere at the origin; front() below needs at least one.
  if (positions.empty()) return {};
  glm::vec3 low = positions.front();
  glm::vec3 high = positions.front();
  for (const glm::vec3& p : positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The box centre is exact for the symmetric shapes we make and close enough for rocks.
  const glm::vec3 centre = (low + high) * 0.5f;
  float radiusSquared = 0.0f;
  for (const glm::vec3& p : positions) {
    const glm::vec3 offset = p - centre;
    // Compares squared distances, so one square root at the end is enough.
    radiusSquared = glm::max(radiusSquared, glm::dot(offset, offset));
  }
  return {centre, std::sqrt(radiusSquared)};
}

}  // namespace

Mesh::Mesh(std::vector<glm::vec3> positions, std::vector<uint32_t> indices)
    : _positions(std::move(positions)), _indices(std::move(indices)) {
  if (_indices.size() % 3 != 0) {
    throw std::invalid_argument("Mesh: index count " + std::to_string(_indices.size()) +
                                " is not a multiple of 3");
  }
  for (size_t i = 0; i < _indices.size(); ++i) {
    // With three vertices, index 3 is the first one rejected.
    if (_indices[i] >= _positions.size()) {
      throw std::invalid_argument("Mesh: index " + std::to_string(i) + " refers to vertex " +
                                  std::to_string(_indices[i]) + " of " +
                                  std::to_string(_positions.size()));
    }
  }
  _bounds = ComputeBounds(_positions);
}

}  // namespace engine
