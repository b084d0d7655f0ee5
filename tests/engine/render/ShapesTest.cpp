/*
 * Builds meshes with the Make functions and judges them by their geometry instead of by stored
 * vertex lists. The helpers read triangles through the index list and work out volume, closedness
 * and smallest face, which one table-driven test applies to each kind of shape. The other tests
 * cover bounding spheres, how seed and roughness act on rocks, and the messages for refused
 * parameters.
 */
#include "engine/render/Shapes.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// Three indices in a row make a triangle, so corner 1 of triangle 2 is found through index 7.
glm::vec3 Corner(const Mesh& mesh, size_t triangle, size_t corner) {
  return mesh.Positions()[mesh.Indices()[triangle * 3 + corner]];
}

// Volume by the divergence theorem: positive only if the faces wind outward.
float SignedVolume(const Mesh& mesh) {
  float volume = 0.0f;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    // Each term is six times the signed volume of the tetrahedron between the face and the origin.
    // Parts outside the solid cancel out, so the origin may lie anywhere, but the surface has to
    // be closed for the sum to mean a volume.
    volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2)));
  }
  return volume / 6.0f;
}

// Every directed edge must be matched by the same edge the other way round: the surface is
// closed and every face agrees on which side is out.
bool IsClosedAndConsistent(const Mesh& mesh) {
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    // Triangle 0, 1, 2 adds the edges 0-1, 1-2 and 2-0; the modulo leads from the last corner back
    // to the first.
    for (size_t k = 0; k < 3; ++k) ++edges[{idx[i + k], idx[i + (k + 1) % 3]}];
  }
  for (const auto& [edge, count] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    // A count above one means two faces run along an edge in the same direction, so one is flipped
    // or too many meet there. Edges are matched by index, not position: faces whose corners merely
    // coincide count as open, so builders must share vertices along seams.
    if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
  }
  return true;
}

float SmallestTriangleArea(const Mesh& mesh) {
  // Starting from infinity lets the first triangle set the value; a mesh with no triangles keeps
  // it.
  float smallest = INFINITY;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const glm::vec3 a = Corner(mesh, t, 0);
    smallest = std::min(
        smallest, 0.5f * glm::length(glm::cross(Corner(mesh, t, 1) - a, Corner(mesh, t, 2) - a)));
  }
  return smallest;
}

struct ShapeCase {
  const char* Name;
  std::function<Mesh()> Make;
  // Zero means no volume is foretold, as for the rough rock; then just the sign of the volume is
  // checked.
  float ExpectedVolume;
  float VolumeTolerance;  // relative; faceted round shapes fall a little short
};

TEST(ShapesTest, EveryShapeIsClosedOutwardAndFreeOfSlivers) {
  // Concave where the head meets the shaft. Head and shaft have an area of 4 each, so at a
  // thickness of 0.5 the volume is 4.
  const std::vector<glm::vec2> arrow{{0, 2}, {-2, 0}, {-1, 0}, {-1, -2}, {1, -2}, {1, 0}, {2, 0}};
  // Runs the opposite way round to the arrow; both must still come out with faces pointing
  // outward.
  const std::vector<glm::vec2> clockwiseSquare{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // A capsule's height includes its caps: radius 1 and height 4 leave a body 2 long, hence 2 pi
  // plus a whole sphere. At height 2 the body vanishes and the sphere alone is left, which must
  // still be closed and free of flat triangles.
  const ShapeCase cases[] = {
      {"sphere", [] { return MakeSphere(2, 32); }, 4.0f / 3.0f * kPi * 8, 0.03f},
      {"rock", [] { return MakeRock(2, 7, 0.5f); }, 0, 0},
      {"smooth rock", [] { return MakeRock(2, 7, 0.0f); }, 4.0f / 3.0f * kPi * 8, 0.05f},
      {"box",
       [] {
         return MakeBox({1, 2, 3});
       },
       6, 1e-4f},
      {"capsule", [] { return MakeCapsule(1, 4, 32); }, kPi * 2 + 4.0f / 3.0f * kPi, 0.03f},
      {"capsule without a body", [] { return MakeCapsule(1, 2, 16); }, 4.0f / 3.0f * kPi, 0.1f},
      {"cylinder", [] { return MakeCylinder(1, 3, 64); }, kPi * 3, 0.01f},
      {"cone", [] { return MakeCone(1, 3, 64); }, kPi, 0.01f},
      {"arrow polygon", [&] { return MakePolygon(arrow, 0.5f); }, 8 * 0.5f, 1e-4f},
      {"clockwise square", [&] { return MakePolygon(clockwiseSquare, 2); }, 2, 1e-4f},
      {"torus", [] { return MakeTorus(3, 1, 48); }, 2 * kPi * kPi * 3, 0.01f},
  };
  for (const ShapeCase& c : cases) {
    const Mesh mesh = c.Make();
    // An empty mesh would pass both the closedness and the sliver check, so it has to be ruled out
    // separately.
    EXPECT_GT(mesh.TriangleCount(), 0u) << c.Name;
    EXPECT_TRUE(IsClosedAndConsistent(mesh)) << c.Name;
    EXPECT_GT(SmallestTriangleArea(mesh), 1e-5f) << c.Name;
    const float volume = SignedVolume(mesh);
    EXPECT_GT(volume, 0.0f) << c.Name << " winds inward";
    if (c.ExpectedVolume > 0) {
      EXPECT_NEAR(volume, c.ExpectedVolume, c.ExpectedVolume * c.VolumeTolerance) << c.Name;
    }
  }
}

TEST(ShapesTest, BoundingSphereEnclosesTightly) {
  const Mesh sphere = MakeSphere(3, 16);
  EXPECT_NEAR(sphere.Bounds().Radius, 3.0f, 1e-4f);
  EXPECT_NEAR(glm::length(sphere.Bounds().Centre), 0.0f, 1e-4f);
  // Half the diagonal of a 2 by 4 by 4 box is the root of 1 + 4 + 4, which is 3.
  const Mesh box = MakeBox({2, 4, 4});
  EXPECT_NEAR(box.Bounds().Radius, 3.0f, 1e-4f);
  const Mesh rock = MakeRock(2, 11, 1.0f);
  for (const glm::vec3& p : rock.Positions()) {
    EXPECT_LE(glm::length(p - rock.Bounds().Centre), rock.Bounds().Radius + 1e-4f);
  }
}

TEST(ShapesTest, RockIsFixedBySeedAndVariesAcrossSeeds) {
  const Mesh first = MakeRock(1.5f, 42, 0.6f);
  const Mesh again = MakeRock(1.5f, 42, 0.6f);
  const Mesh other = MakeRock(1.5f, 43, 0.6f);
  EXPECT_EQ(first.Positions(), again.Positions());
  // Stops the test on a mismatch, since the loop below uses one index for both lists. The seed may
  // move vertices but not change their number.
  ASSERT_EQ(first.Positions().size(), other.Positions().size());
  float largestDifference = 0.0f;
  for (size_t i = 0; i < first.Positions().size(); ++i) {
    largestDifference =
        std::max(largestDifference, glm::length(first.Positions()[i] - other.Positions()[i]));
  }
  EXPECT_GT(largestDifference, 0.1f);
}

TEST(ShapesTest, RockRoughnessMakesItLumpy) {
  // Difference between the farthest and the nearest vertex, measured from the origin; a sphere
  // centred there gives zero.
  auto spread = [](const Mesh& mesh) {
    float low = INFINITY, high = 0.0f;
    for (const glm::vec3& p : mesh.Positions()) {
      low = std::min(low, glm::length(p));
      high = std::max(high, glm::length(p));
    }
    return high - low;
  };
  EXPECT_NEAR(spread(MakeRock(2, 5, 0.0f)), 0.0f, 1e-4f);
  EXPECT_GT(spread(MakeRock(2, 5, 0.8f)), 0.3f);
}

TEST(ShapesTest, RejectsBadParameters) {
  // The side from (0, 0) to (2, 2) crosses the one from (2, 0) to (0, 1) at x = y = 2/3.
  const std::vector<glm::vec2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 1}};
  // Three points in a row enclose no area.
  const std::vector<glm::vec2> line{{0, 0}, {1, 0}, {2, 0}};
  // Each word must appear in the message of the call beside it. Some limits depend on another
  // parameter: a capsule of radius 1 is refused at height 1.5, though height 2 is accepted above,
  // and a torus is refused when its minor radius of 2 exceeds its major radius of 1.
  const std::vector<std::pair<const char*, std::function<void()>>> cases{
      {"radius", [] { MakeSphere(0, 16); }},
      {"segments", [] { MakeSphere(1, 2); }},
      {"roughness", [] { MakeRock(1, 1, 1.5f); }},
      {"size.y",
       [] {
         MakeBox({1, -1, 1});
       }},
      {"height", [] { MakeCapsule(1, 1.5f, 16); }},
      {"height", [] { MakeCylinder(1, 0, 16); }},
      {"segments", [] { MakeCone(1, 1, 1); }},
      {"thickness",
       [] {
         MakePolygon({{0, 0}, {1, 0}, {0, 1}}, 0);
       }},
      {"crosses itself", [&] { MakePolygon(bowtie, 1); }},
      {"corners", [&] { MakePolygon(line, 1); }},
      {"minorRadius", [] { MakeTorus(1, 2, 16); }},
  };
  for (const auto& [word, make] : cases) {
    try {
      make();
      ADD_FAILURE() << "no error for bad " << word;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(word), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
