#pragma once
// Procedural meshes. Round shapes are centred on the origin with their axis along +y; sizes are
// full extents unless named a radius. Every function throws std::invalid_argument naming the bad
// parameter.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Latitude-longitude sphere; segments >= 3 around, half as many rings from pole to pole.
Mesh MakeSphere(float radius, int segments);
// A lumpy asteroid: a subdivided icosahedron pushed in and out by seeded bumps. roughness is in
// [0, 1]: 0 is a smooth ball, 1 is very irregular. The same seed always gives the same rock.
Mesh MakeRock(float radius, uint64_t seed, float roughness);
Mesh MakeBox(glm::vec3 size);
// height is the full length including both hemispherical caps, so height >= 2 * radius.
Mesh MakeCapsule(float radius, float height, int segments);
Mesh MakeCylinder(float radius, float height, int segments);
// Base at y = -height / 2, apex at y = +height / 2.
Mesh MakeCone(float radius, float height, int segments);
// A simple (non-self-intersecting) outline in the x-y plane, either winding, extruded along z
// by thickness and centred on z = 0.
Mesh MakePolygon(const std::vector<glm::vec2>& outline, float thickness);
// Ring in the x-z plane around the y axis; segments around both circles.
Mesh MakeTorus(float majorRadius, float minorRadius, int segments);

}  // namespace engine
