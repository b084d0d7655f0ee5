/*
 * Feeds JSON descriptions of drawings to ParsePicture and checks both outcomes. Good input becomes
 * a Picture whose Shapes keep the order of the list, each with a Colour beside a variant that
 * holds its geometry. Bad input must throw std::invalid_argument with a message that leads to the
 * mistake by path, from the name the caller passed down to the key or point at fault. The two
 * tests share no state.
 */
#include "engine/ui/Picture.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

TEST(PictureTest, ReadsEveryShape) {
  const Picture picture = ParsePicture(Json::parse(R"([
    {"circle": {"centre": [0.5, 0.6], "radius": 0.4, "colour": "#ffcc00"}},
    {"ring": {"centre": [0.5, 0.5], "radius": 0.4, "thickness": 0.05, "colour": "#00000080"}},
    {"roundedRect": {"min": [0.1, 0.1], "max": [0.9, 0.3], "radius": 0.05, "colour": "#fff"}},
    {"triangle": {"points": [[0, 0], [1, 0], [0.5, 1]], "colour": "#102030"}},
    {"polygon": {"points": [[0, 0], [1, 0], [1, 1], [0, 1]], "colour": "#00ff00"}}
  ])"));
  // Stops the test here on a wrong count, since the indexing below would otherwise run past the
  // end of Shapes.
  ASSERT_EQ(picture.Shapes.size(), 5u);
  // std::get throws if the variant holds another type, so each of these reads also checks which
  // geometry was chosen.
  const auto& circle = std::get<PictureCircle>(picture.Shapes[0].Geometry);
  EXPECT_FLOAT_EQ(circle.Centre.y, 0.6f);
  EXPECT_FLOAT_EQ(circle.Radius, 0.4f);
  EXPECT_EQ(picture.Shapes[0].Colour.r, 255);
  EXPECT_EQ(picture.Shapes[0].Colour.g, 0xcc);
  // Six digits carry no alpha, so the colour comes out opaque; the ring's eight digits end in 80
  // and give 0x80.
  EXPECT_EQ(picture.Shapes[0].Colour.a, 255);
  EXPECT_FLOAT_EQ(std::get<PictureRing>(picture.Shapes[1].Geometry).Thickness, 0.05f);
  EXPECT_EQ(picture.Shapes[1].Colour.a, 0x80);
  EXPECT_FLOAT_EQ(std::get<PictureRoundedRect>(picture.Shapes[2].Geometry).Max.x, 0.9f);
  // The short form repeats each digit: #fff has f for blue, which becomes 0xff, or 255.
  EXPECT_EQ(picture.Shapes[2].Colour.b, 255);
  // A triangle has no geometry type of its own; it is stored as a polygon with three points.
  EXPECT_EQ(std::get<PicturePolygon>(picture.Shapes[3].Geometry).Points.size(), 3u);
  EXPECT_EQ(picture.Shapes[3].Colour.g, 0x20);
  EXPECT_EQ(std::get<PicturePolygon>(picture.Shapes[4].Geometry).Points.size(), 4u);
}

struct BadPicture {
  std::string Json;
  std::string Message;  // must appear in the error
};

TEST(PictureTest, NamesThePlaceOfEachMistake) {
  const std::vector<BadPicture> cases{
      {R"({"circle": {}})", "portrait: expected a list of shapes"},
      {R"([{"sqare": {}}])", "portrait[0]: unknown shape 'sqare'"},
      {R"([{"circle": {}, "ring": {}}])", "portrait[0]: expected an object with one key"},
      {R"([{"circle": {"centre": [0.5, 0.5], "radus": 1, "colour": "#fff"}}])",
       "portrait[0].circle: unknown key 'radus'"},
      {R"([{"circle": {"centre": [0.5, 0.5], "colour": "#fff"}}])",
       "portrait[0].circle.radius: missing"},
      {R"([{"circle": {"centre": [0.5, 0.5], "radius": "big", "colour": "#fff"}}])",
       "portrait[0].circle.radius: expected a number"},
      {R"([{"circle": {"centre": [0.5], "radius": 1, "colour": "#fff"}}])",
       "portrait[0].circle.centre: expected a point"},
      {R"([{"circle": {"centre": [0.5, 0.5], "radius": 0, "colour": "#fff"}}])",
       "portrait[0].circle.radius: must be greater than 0"},
      {R"([{"circle": {"centre": [0.5, 0.5], "radius": 1, "colour": "red"}}])",
       "portrait[0].circle.colour: expected \"#rgb\""},
      {R"([{"circle": {"centre": [0.5, 0.5], "radius": 1, "colour": "#12345"}}])",
       "portrait[0].circle.colour"},
      {R"([{"ring": {"centre": [0, 0], "radius": 0.1, "thickness": 0.2, "colour": "#fff"}}])",
       "portrait[0].ring.thickness: must not exceed the radius"},
      {R"([{"roundedRect": {"min": [0.5, 0.5], "max": [0.4, 0.9], "colour": "#fff"}}])",
       "portrait[0].roundedRect.max"},
      {R"([{"circle": {"centre": [0.5, 0.5], "radius": 0.1, "colour": "#fff"}},
           {"triangle": {"points": [[0, 0], [1, 0], [1, 1], [0, 1]], "colour": "#fff"}}])",
       "portrait[1].triangle.points: expected exactly 3 points"},
      {R"([{"polygon": {"points": [[0, 0], [1, "x"], [1, 1]], "colour": "#fff"}}])",
       "portrait[0].polygon.points[1]: expected a point"},
  };
  // Cases are independent, and a failed one is reported without stopping the rest.
  for (const BadPicture& c : cases) {
    try {
      // The second argument becomes the root of the path in the error, which is why the expected
      // messages start with "portrait".
      ParsePicture(Json::parse(c.Json), "portrait");
      // Reached only if the parser let the mistake through.
      ADD_FAILURE() << "accepted " << c.Json;
    } catch (const std::invalid_argument& error) {
      // A substring match, so a case may give just the path, as "portrait[0].circle.colour" does,
      // and leave the rest of the wording free.
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos)
          << "got: " << error.what() << "\nwanted: " << c.Message;
    }
  }
}

}  // namespace
}  // namespace engine
