/*
 * Checks that MakeShape turns a JSON description into the same mesh as a direct call to the
 * matching Make function, and that a bad description throws std::invalid_argument with a message
 * pointing at the mistake. Both tests walk a table of cases and print the JSON of a case that
 * fails. Whether the geometry is right is not judged here, only that the description and the
 * direct call agree.
 */
#include "engine/render/ShapeDesc.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/Shapes.h"

namespace engine {
namespace {

using nlohmann::json;

// Rows without "segments" pin the defaults: 16 for the sphere, capsule and cone, 24 for the torus.
// Changing a default means changing its row.
TEST(ShapeDescTest, BuildsTheDescribedShape) {
  const struct {
    json Desc;
    Mesh Expected;
  } cases[] = {
      {{{"shape", "sphere"}, {"radius", 2}, {"segments", 8}}, MakeSphere(2, 8)},
      {{{"shape", "sphere"}, {"radius", 2}}, MakeSphere(2, 16)},
      {{{"shape", "rock"}, {"radius", 1.5}, {"seed", 9}, {"roughness", 0.7}},
       MakeRock(1.5f, 9, 0.7f)},
      {{{"shape", "box"}, {"size", {1, 2, 3}}}, MakeBox({1, 2, 3})},
      {{{"shape", "capsule"}, {"radius", 0.5}, {"height", 3}}, MakeCapsule(0.5f, 3, 16)},
      {{{"shape", "cylinder"}, {"radius", 1}, {"height", 2}, {"segments", 6}},
       MakeCylinder(1, 2, 6)},
      {{{"shape", "cone"}, {"radius", 1}, {"height", 2}}, MakeCone(1, 2, 16)},
      {{{"shape", "polygon"}, {"points", {{0, 0}, {1, 0}, {0, 1}}}, {"thickness", 0.2}},
       MakePolygon({{0, 0}, {1, 0}, {0, 1}}, 0.2f)},
      {{{"shape", "torus"}, {"majorRadius", 2}, {"minorRadius", 0.5}}, MakeTorus(2, 0.5f, 24)},
  };
  for (const auto& c : cases) {
    const Mesh mesh = MakeShape(c.Desc);
    // Compared exactly, so a JSON number must reach the builder as the very float given in the
    // direct call, as 0.7 narrowed to 0.7f does.
    EXPECT_EQ(mesh.Positions(), c.Expected.Positions()) << c.Desc.dump();
    EXPECT_EQ(mesh.Indices(), c.Expected.Indices()) << c.Desc.dump();
  }
}

TEST(ShapeDescTest, ErrorsNameTheCulprit) {
  const struct {
    json Desc;
    // Text the message must contain; the rest of its wording is free.
    const char* Named;
  } cases[] = {
      {{{"shape", "blob"}, {"radius", 1}}, "unknown shape \"blob\""},
      {{{"radius", 1}}, "\"shape\""},
      {json::array({1, 2}), "must be an object"},
      {{{"shape", "sphere"}}, "missing parameter \"radius\""},
      {{{"shape", "sphere"}, {"radius", "big"}}, "\"radius\" must be a number"},
      {{{"shape", "sphere"}, {"radius", 1}, {"radus", 2}}, "unknown parameter \"radus\""},
      {{{"shape", "sphere"}, {"radius", -1}}, "radius must be a positive number"},
      {{{"shape", "sphere"}, {"radius", 1}, {"segments", 2.5}}, "\"segments\" must be an integer"},
      {{{"shape", "rock"}, {"radius", 1}, {"seed", -3}}, "\"seed\" must be a non-negative integer"},
      {{{"shape", "box"}, {"size", {1, 2}}}, "\"size\" must be an array of 3 numbers"},
      {{{"shape", "polygon"}, {"points", {1, 2, 3}}, {"thickness", 1}}, "\"points\""},
  };
  for (const auto& c : cases) {
    try {
      MakeShape(c.Desc);
      ADD_FAILURE() << "no error for " << c.Desc.dump();
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos)
          << c.Desc.dump() << " gave: " << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
