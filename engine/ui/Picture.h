// Procedural pictures (portraits, icons): coloured shapes in a unit box, read from JSON.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Coordinates are in the picture's unit box: (0,0) bottom-left, (1,1) top-right.
struct PictureCircle {
  glm::vec2 Centre;
  float Radius;
};
struct PictureRing {
  glm::vec2 Centre;
  float Radius;     // outer edge
  float Thickness;  // inward from the outer edge
};
struct PictureRoundedRect {
  glm::vec2 Min;
  glm::vec2 Max;
  float CornerRadius;
};
struct PicturePolygon {
  std::vector<glm::vec2> Points;  // in order; filled by the even-odd rule
};

struct PictureShape {
  std::variant<PictureCircle, PictureRing, PictureRoundedRect, PicturePolygon> Geometry;
  SDL_Color Colour;
};

// Shapes paint in order, later ones over earlier ones.
struct Picture {
  std::vector<PictureShape> Shapes;
};

// Reads a list of one-key objects, e.g.
//   [{"circle": {"centre": [0.5, 0.5], "radius": 0.4, "colour": "#ffcc00"}},
//    {"ring": {"centre": [0.5, 0.5], "radius": 0.4, "thickness": 0.05, "colour": "#000000c0"}},
//    {"roundedRect": {"min": [0.1, 0.1], "max": [0.9, 0.3], "radius": 0.05, "colour": "#fff"}},
//    {"triangle": {"points": [[0, 0], [1, 0], [0.5, 1]], "colour": "#ff0000"}},
//    {"polygon": {"points": [[0, 0], [1, 0], [1, 1], [0, 1]], "colour": "#00ff00"}}]
// Colours are "#rgb", "#rrggbb" or "#rrggbbaa". Throws std::invalid_argument naming the place
// (`where` followed by the index and key) and what is wrong with it.
Picture ParsePicture(const nlohmann::json& json, std::string_view where = "picture");

}  // namespace engine
