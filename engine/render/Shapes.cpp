/*
 * Generates closed triangle meshes centred on the origin from a few dimensions, which are
 * validated before any geometry is made. Spheres, capsules, cylinders and cones are profiles swept
 * around the y axis by Lathe; rocks are a subdivided icosahedron pushed in and out by seeded
 * bumps; boxes, polygons and tori place their vertices directly. All share one winding rule: for a
 * triangle a, b, c the cross product (b - a) x (c - a) points out of the solid. Any new or
 * reordered face has to keep to it.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/render/PolygonTriangulation.h"
#include "engine/render/SeededRandom.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

void RequirePositive(const char* shape, const char* name, float value) {
  // Negating the comparison also catches NaN, which fails every ordering test; isfinite then stops
  // infinity.
  if (!(value > 0.0f) || !std::isfinite(value)) {
    throw std::invalid_argument(std::string(shape) + ": " + name +
                                " must be a positive number, got " + std::to_string(value));
  }
}

void RequireSegments(const char* shape, int segments) {
  // Fewer than 3 segments enclose no volume. The upper limit bounds memory: a torus grows with the
  // square, so 1024 already means 1048576 vertices.
  if (segments < 3 || segments > 1024) {
    throw std::invalid_argument(std::string(shape) + ": segments must be between 3 and 1024, got " +
                                std::to_string(segments));
  }
}

// Collects vertices and the triangles that index them. Vertex returns the index to use in later
// faces, counting from 0 in call order, which MakePolygon and MakeTorus rely on to compute indices
// themselves. Build moves both lists out, so it comes last and once.
class MeshBuilder {
 public:
  uint32_t Vertex(glm::vec3 position) {
    _positions.push_back(position);
    return static_cast<uint32_t>(_positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { _indices.insert(_indices.end(), {a, b, c}); }
  // Corners in order around the quad, wound like a front-facing triangle.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The quad is cut along its a-c diagonal, and both halves keep the winding of the corners.
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  Mesh Build() { return Mesh(std::move(_positions), std::move(_indices)); }

 private:
  std::vector<glm::vec3> _positions;
  std::vector<uint32_t> _indices;
};

// One ring of a surface of revolution: its radius around the y axis and its height. A radius of
// zero is a pole (a single vertex).
struct ProfilePoint {
  float Radius;
  float Y;
};

// Sweeps a profile, listed from top to bottom, around the y axis.
Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments) {
  // Going down the profile while the angle grows from x toward z is what makes the faces point
  // outward; a profile listed bottom to top would come out inside out. A cylinder of 16 segments
  // gives 2 poles and 2 rings, 34 vertices, and 16 + 32 + 16 = 64 triangles.
  MeshBuilder builder;
  std::vector<std::vector<uint32_t>> rings;
  for (const ProfilePoint& point : profile) {
    std::vector<uint32_t> ring;
    // The test is exact, so callers must pass a true zero for a pole; a tiny radius would produce
    // a full ring of nearly coincident vertices.
    if (point.Radius == 0.0f) {
      // The single pole vertex is repeated once per segment, so the face loop can index each ring
      // the same way.
      ring.assign(static_cast<size_t>(segments), builder.Vertex({0.0f, point.Y, 0.0f}));
    } else {
      for (int j = 0; j < segments; ++j) {
        const float angle = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        ring.push_back(builder.Vertex(
            {point.Radius * std::cos(angle), point.Y, point.Radius * std::sin(angle)}));
      }
    }
    rings.push_back(std::move(ring));
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const bool topIsPole = profile[i].Radius == 0.0f;
    const bool bottomIsPole = profile[i + 1].Radius == 0.0f;
    for (size_t j = 0; j < static_cast<size_t>(segments); ++j) {
      // The last segment wraps to vertex 0, closing the ring without a duplicate seam.
      const size_t next = (j + 1) % static_cast<size_t>(segments);
      const uint32_t a = rings[i][j], b = rings[i][next];
      const uint32_t c = rings[i + 1][next], d = rings[i + 1][j];
      // Two poles in a row span only a line on the axis, so there is no face to make.
      if (topIsPole && bottomIsPole) continue;
      // At a pole two corners of the quad are the same vertex (a and b at the top, c and d at the
      // bottom), so one of its halves would have no area. Only the other half is added.
      if (topIsPole) {
        builder.Triangle(a, c, d);
      } else if (bottomIsPole) {
        builder.Triangle(a, b, c);
      } else {
        builder.Quad(a, b, c, d);
      }
    }
  }
  return builder.Build();
}

// Hemisphere rings from the pole (excluded) down to the equator (included), as profile points.
void AppendCapRings(std::vector<ProfilePoint>& profile, float radius, float centreY, int rings,
                    bool top) {
  // With 4 rings the top cap takes 22.5, 45, 67.5 and 90 degrees from its pole, ending on the
  // equator. The bottom cap takes 67.5, 45, 22.5 and 0, so it leaves its equator out and ends on
  // the pole itself.
  for (int i = 1; i <= rings; ++i) {
    const float angle =
        0.5f * kPi * static_cast<float>(top ? i : rings - i) / static_cast<float>(rings);
    const float y = radius * std::cos(angle);
    profile.push_back({radius * std::sin(angle), top ? centreY + y : centreY - y});
  }
}

// A unit icosahedron subdivided `levels` times, every vertex on the unit sphere, faces wound
// outward.
void UnitIcosphere(int levels, std::vector<glm::vec3>& vertices,
                   std::vector<std::array<uint32_t, 3>>& faces) {
  // The golden ratio: with it, the twelve points below are the corners of a regular icosahedron.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  vertices = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (glm::vec3& v : vertices) v = glm::normalize(v);
  faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
           {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
           {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  // Each level splits every face into four, so 20 faces become 80, then 320 after two levels, with
  // 162 vertices.
  for (int level = 0; level < levels; ++level) {
    // Neighbouring faces share an edge, so its midpoint is remembered and reused; otherwise each
    // would add its own copy.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto midpoint = [&](uint32_t a, uint32_t b) {
      // The two faces walk their shared edge in opposite directions; ordering the pair gives both
      // the same key.
      const auto key = std::minmax(a, b);
      const auto found = midpoints.find(key);
      if (found != midpoints.end()) return found->second;
      vertices.push_back(glm::normalize(vertices[a] + vertices[b]));
      const auto index = static_cast<uint32_t>(vertices.size() - 1);
      midpoints.emplace(key, index);
      return index;
    };
    std::vector<std::array<uint32_t, 3>> finer;
    finer.reserve(faces.size() * 4);
    for (const auto& [a, b, c] : faces) {
      const uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
      // Three corner triangles and the middle one, all wound like their parent.
      finer.insert(finer.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
    }
    faces = std::move(finer);
  }
  // The sign of the dot product tells whether the normal points away from the centre; swapping two
  // corners turns an inward face around.
  for (auto& [a, b, c] : faces) {
    if (glm::dot(vertices[a], glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a])) <
        0.0f) {
      std::swap(b, c);
    }
  }
}

// Sum of a few smooth seeded bumps and dents over the sphere, roughly in [-1, 1].
class RockSurface {
 public:
  // The order and number of draws are part of what a seed means: adding, removing or moving one
  // changes the shape of existing rocks.
  explicit RockSurface(uint64_t seed) {
    SeededRandom random(seed);
    for (Bump& bump : _bumps) {
      bump.Direction = random.UnitVector();
      bump.Height = random.Range(-1.0f, 1.0f);
      bump.Sharpness = random.Range(2.0f, 9.0f);
    }
    // Braces evaluate left to right, so the draws go to x, y and z in a fixed order.
    _stretch = {random.Range(0.8f, 1.2f), random.Range(0.75f, 1.1f), random.Range(0.8f, 1.2f)};
  }

  float Displacement(glm::vec3 direction) const {
    float sum = 0.0f;
    for (const Bump& bump : _bumps) {
      // Maps the cosine to about 1 facing the bump, 0.5 at right angles and 0 opposite. Raising it
      // to the sharpness narrows the bump: at right angles, 2 leaves 0.25 of the height but 9 only
      // about 0.002.
      const float closeness = 0.5f * (1.0f + glm::dot(direction, bump.Direction));
      sum += bump.Height * std::pow(closeness, bump.Sharpness);
    }
    // Twelve bumps can add up beyond 1; MakeRock needs the limit to keep its scale positive.
    return glm::clamp(sum, -1.0f, 1.0f);
  }

  glm::vec3 Stretch() const { return _stretch; }

 private:
  struct Bump {
    glm::vec3 Direction;
    float Height;
    float Sharpness;
  };
  std::array<Bump, 12> _bumps;
  glm::vec3 _stretch;
};

}  // namespace

Mesh MakeSphere(float radius, int segments) {
  RequirePositive("sphere", "radius", radius);
  RequireSegments("sphere", segments);
  // Half as many rings as segments gives equal angular steps both ways: 16 segments make 8 steps
  // of 22.5 degrees. The minimum of 2 guarantees an equator, as two poles alone would yield no
  // faces.
  const int rings = std::max(2, segments / 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float angle = kPi * static_cast<float>(i) / static_cast<float>(rings);
    // sin(kPi) is not exactly zero in float, so the poles are set by index for Lathe to recognise.
    const bool pole = i == 0 || i == rings;
    profile.push_back({pole ? 0.0f : radius * std::sin(angle), radius * std::cos(angle)});
  }
  return Lathe(profile, segments);
}

Mesh MakeRock(float radius, uint64_t seed, float roughness) {
  RequirePositive("rock", "radius", radius);
  // Written as a negated range so that NaN is rejected too.
  if (!(roughness >= 0.0f && roughness <= 1.0f)) {
    throw std::invalid_argument("rock: roughness must be between 0 and 1, got " +
                                std::to_string(roughness));
  }
  std::vector<glm::vec3> directions;
  std::vector<std::array<uint32_t, 3>> faces;
  UnitIcosphere(2, directions, faces);
  const RockSurface surface(seed);
  // Roughness fades the stretch as well as the bumps, so 0 leaves a plain ball and 1 applies both
  // in full.
  const glm::vec3 stretch = glm::mix(glm::vec3(1.0f), surface.Stretch(), roughness);
  std::vector<glm::vec3> positions;
  positions.reserve(directions.size());
  // Scaling along each vertex's own ray by a positive factor can never fold a face flat, so the
  // rock stays free of degenerate triangles whatever the seed.
  for (const glm::vec3& direction : directions) {
    // Displacement lies in [-1, 1], so the scale stays within 0.55 to 1.45 at roughness 1, and
    // within 0.8425 to 1.1575 at the default 0.35.
    const float scale = 1.0f + 0.45f * roughness * surface.Displacement(direction);
    positions.push_back(direction * stretch * (radius * scale));
  }
  std::vector<uint32_t> indices;
  indices.reserve(faces.size() * 3);
  for (const auto& [a, b, c] : faces) indices.insert(indices.end(), {a, b, c});
  return Mesh(std::move(positions), std::move(indices));
}

Mesh MakeBox(glm::vec3 size) {
  RequirePositive("box", "size.x", size.x);
  RequirePositive("box", "size.y", size.y);
  RequirePositive("box", "size.z", size.z);
  const glm::vec3 h = size * 0.5f;
  MeshBuilder builder;
  std::array<uint32_t, 8> corner{};
  for (uint32_t i = 0; i < 8; ++i) {
    // The bits of the index choose the side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5,
    // binary 101, is (+x, -y, +z).
    corner[i] = builder.Vertex({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  }
  builder.Quad(corner[0], corner[2], corner[3], corner[1]);  // -z, the face toward the camera
  builder.Quad(corner[4], corner[5], corner[7], corner[6]);  // +z
  builder.Quad(corner[0], corner[4], corner[6], corner[2]);  // -x
  builder.Quad(corner[1], corner[3], corner[7], corner[5]);  // +x
  builder.Quad(corner[0], corner[1], corner[5], corner[4]);  // -y
  builder.Quad(corner[2], corner[6], corner[7], corner[3]);  // +y
  return builder.Build();
}

Mesh MakeCapsule(float radius, float height, int segments) {
  RequirePositive("capsule", "radius", radius);
  RequirePositive("capsule", "height", height);
  RequireSegments("capsule", segments);
  if (height < 2.0f * radius) {
    throw std::invalid_argument("capsule: height " + std::to_string(height) +
                                " must be at least twice the radius " + std::to_string(radius));
  }
  // Half the length of the straight part between the two cap centres. Radius 1, height 4 and 16
  // segments give 1 here and 4 cap rings, so the profile has 1 + 4 + 1 + 4 = 10 points from y = 2
  // to y = -2.
  const float halfBody = 0.5f * height - radius;
  const int capRings = std::max(1, segments / 4);
  std::vector<ProfilePoint> profile{{0.0f, halfBody + radius}};
  AppendCapRings(profile, radius, halfBody, capRings, true);
  // With no straight body the two equators coincide; one ring avoids zero-height quads.
  if (halfBody > 0.0f) profile.push_back({radius, -halfBody});
  AppendCapRings(profile, radius, -halfBody, capRings, false);
  // Replaces the last cap point with an exact pole, which Lathe closes with a fan.
  profile.back() = {0.0f, -halfBody - radius};
  return Lathe(profile, segments);
}

Mesh MakeCylinder(float radius, float height, int segments) {
  RequirePositive("cylinder", "radius", radius);
  RequirePositive("cylinder", "height", height);
  RequireSegments("cylinder", segments);
  const float h = 0.5f * height;
  // A pole and a ring at the same height make a flat end cap, whose rim vertices are shared with
  // the side.
  return Lathe({{0.0f, h}, {radius, h}, {radius, -h}, {0.0f, -h}}, segments);
}

Mesh MakeCone(float radius, float height, int segments) {
  RequirePositive("cone", "radius", radius);
  RequirePositive("cone", "height", height);
  RequireSegments("cone", segments);
  const float h = 0.5f * height;
  return Lathe({{0.0f, h}, {radius, -h}, {0.0f, -h}}, segments);
}

Mesh MakePolygon(const std::vector<glm::vec2>& outline, float thickness) {
  RequirePositive("polygon", "thickness", thickness);
  const std::vector<glm::vec2> points = NormalizeOutline(outline);
  // The triangles index into the normalised points, so the vertices below must come from that list
  // and not from the raw outline.
  const auto triangles = TriangulateOutline(points);
  const float h = 0.5f * thickness;
  // The back copy of point i is vertex i + count, which holds only while the front vertices are
  // all added first.
  const auto count = static_cast<uint32_t>(points.size());
  MeshBuilder builder;
  for (const glm::vec2& p : points) builder.Vertex({p.x, p.y, -h});
  for (const glm::vec2& p : points) builder.Vertex({p.x, p.y, h});
  for (const auto& [a, b, c] : triangles) {
    builder.Triangle(a, c, b);                          // front, facing -z
    builder.Triangle(a + count, b + count, c + count);  // back, facing +z
  }
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t next = (i + 1) % count;
    // This side wall faces outward only when the outline runs counter-clockwise seen with x right
    // and y up, as do the two faces above. With 5 points the last wall is 4, 0, 5, 9.
    builder.Quad(i, next, next + count, i + count);
  }
  return builder.Build();
}

Mesh MakeTorus(float majorRadius, float minorRadius, int segments) {
  RequirePositive("torus", "majorRadius", majorRadius);
  RequirePositive("torus", "minorRadius", minorRadius);
  RequireSegments("torus", segments);
  // Keeps the tube off the y axis: its smallest distance is majorRadius - minorRadius, which must
  // stay above zero or the surface would cross itself.
  if (minorRadius >= majorRadius) {
    throw std::invalid_argument("torus: minorRadius " + std::to_string(minorRadius) +
                                " must be smaller than majorRadius " + std::to_string(majorRadius));
  }
  MeshBuilder builder;
  const auto n = static_cast<uint32_t>(segments);
  for (uint32_t i = 0; i < n; ++i) {
    const float u = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    for (uint32_t j = 0; j < n; ++j) {
      const float v = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(n);
      const float ring = majorRadius + minorRadius * std::cos(v);
      // Vertex (i, j) gets index i * n + j, with i going around the main ring and j around the
      // tube.
      builder.Vertex({ring * std::cos(u), minorRadius * std::sin(v), ring * std::sin(u)});
    }
  }
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = 0; j < n; ++j) {
      // Both directions wrap around. With n = 24, the quad at i = j = 23 uses vertices 575, 552, 0
      // and 23.
      const uint32_t i1 = (i + 1) % n, j1 = (j + 1) % n;
      builder.Quad(i * n + j, i * n + j1, i1 * n + j1, i1 * n + j);
    }
  }
  return builder.Build();
}

}  // namespace engine
