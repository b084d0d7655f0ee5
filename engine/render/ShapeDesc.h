#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Builds a mesh from its description in a template, e.g. {"shape": "rock", "radius": 2,
// "seed": 7}. Parameters and their defaults:
//   sphere   radius, segments = 16
//   rock     radius, seed = 0, roughness = 0.35
//   box      size [x, y, z]
//   capsule  radius, height, segments = 16
//   cylinder radius, height, segments = 16
//   cone     radius, height, segments = 16
//   polygon  points [[x, y], ...], thickness
//   torus    majorRadius, minorRadius, segments = 24
// Throws std::invalid_argument naming the unknown shape, the missing, unknown or ill-typed
// parameter, or the out-of-range value.
Mesh MakeShape(const nlohmann::json& desc);

}  // namespace engine
