#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Outline cleaned for extrusion: duplicate and collinear points removed, wound counter-clockwise
// (x right, y up). Throws std::invalid_argument when fewer than three corners or no area remain, or
// when the outline crosses itself.
std::vector<glm::vec2> NormalizeOutline(const std::vector<glm::vec2>& outline);

// Ear clipping of a normalized outline; each triangle is counter-clockwise. Throws
// std::invalid_argument if no ear can be found, which only a non-simple outline allows.
std::vector<std::array<uint32_t, 3>> TriangulateOutline(const std::vector<glm::vec2>& outline);

}  // namespace engine
