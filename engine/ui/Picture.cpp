/*
 * Turns a JSON list of shapes into a Picture, stopping at the first error with an exception that
 * names its place. ParsePicture walks the list, ParseShape picks the parser by the entry's single
 * key, and that parser reads its values through ShapeFields. The place text grows on the way down,
 * as in "picture[3].triangle.points[1]". Type checks come before conversions, so a wrong value is
 * reported by Fail and not by the JSON library.
 */
#include "engine/ui/Picture.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

// Being noreturn, it lets ParseShape end in a call to it without a return value, and lets checks
// go on as if the tested condition held.
[[noreturn]] void Fail(const std::string& place, const std::string& problem) {
  throw std::invalid_argument(place + ": " + problem);
}

// The fields of one shape, checked against the keys that shape allows.
class ShapeFields {
 public:
  // Keeps a reference to the JSON, which must outlive this object; the parsers use it only during
  // their call. Unknown keys are refused here, before a value is read, so a misspelt optional key
  // is reported instead of silently falling back to its default.
  ShapeFields(const Json& fields, std::string place, std::set<std::string> allowed)
      : _fields(fields), _place(std::move(place)) {
    if (!fields.is_object()) Fail(_place, "expected an object of fields");
    for (const auto& [key, value] : fields.items()) {
      if (!allowed.contains(key)) Fail(_place, "unknown key '" + key + "'");
    }
  }

  const Json& Required(const std::string& key) const {
    if (!_fields.contains(key)) Fail(Place(key), "missing");
    return _fields.at(key);
  }

  std::string Place(const std::string& key) const { return _place + "." + key; }

  float Number(const std::string& key) const {
    const Json& value = Required(key);
    if (!value.is_number()) Fail(Place(key), "expected a number");
    return value.get<float>();
  }

  // The fallback covers only an absent key; one that is present with a wrong type still fails.
  float NumberOr(const std::string& key, float fallback) const {
    return _fields.contains(key) ? Number(key) : fallback;
  }

  float Positive(const std::string& key) const {
    const float value = Number(key);
    // Written as a negation so that NaN, which compares false with everything, is refused too.
    if (!(value > 0.0f)) Fail(Place(key), "must be greater than 0");
    return value;
  }

  glm::vec2 Point(const std::string& key) const { return ReadPoint(Required(key), Place(key)); }

  std::vector<glm::vec2> Points(const std::string& key) const {
    const Json& value = Required(key);
    if (!value.is_array()) Fail(Place(key), "expected a list of [x, y] points");
    std::vector<glm::vec2> points;
    for (std::size_t i = 0; i < value.size(); ++i) {
      points.push_back(ReadPoint(value[i], Place(key) + "[" + std::to_string(i) + "]"));
    }
    return points;
  }

  SDL_Color Colour(const std::string& key) const {
    const Json& value = Required(key);
    if (!value.is_string()) Fail(Place(key), "expected a colour like \"#rrggbb\"");
    return ParseColour(value.get<std::string>(), Place(key));
  }

 private:
  static glm::vec2 ReadPoint(const Json& value, const std::string& place) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
      Fail(place, "expected a point [x, y]");
    }
    return {value[0].get<float>(), value[1].get<float>()};
  }

  static SDL_Color ParseColour(const std::string& text, const std::string& place) {
    const bool hexDigits = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                           });
    // For empty text this wraps to a huge value, but the empty test below comes first and fails
    // before the count or text[0] is used.
    const std::size_t digits = text.size() - 1;
    if (text.empty() || text[0] != '#' || !hexDigits ||
        (digits != 3 && digits != 6 && digits != 8)) {
      Fail(place, "expected \"#rgb\", \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
    }
    // A single digit is repeated by multiplying by 17: in "#fc0" the c is 12, giving 204, the same
    // as "cc" in "#ffcc00". With longer forms, channel n starts at character 1 + 2n, so the alpha
    // of "#000000c0" is read from position 7 and gives 192. The earlier checks guarantee that stoi
    // sees only hex digits and the result fits a byte.
    auto channel = [&text, digits](std::size_t index) -> Uint8 {
      if (digits == 3)
        return static_cast<Uint8>(std::stoi(text.substr(1 + index, 1), nullptr, 16) * 17);
      return static_cast<Uint8>(std::stoi(text.substr(1 + 2 * index, 2), nullptr, 16));
    };
    return {channel(0), channel(1), channel(2), digits == 8 ? channel(3) : Uint8{255}};
  }

  const Json& _fields;
  std::string _place;
};

// Braced initialisers are evaluated left to right, so with several bad fields the centre is
// reported first, then the radius, then the colour.
PictureShape ParseCircle(const ShapeFields& fields) {
  return {PictureCircle{fields.Point("centre"), fields.Positive("radius")},
          fields.Colour("colour")};
}

PictureShape ParseRing(const ShapeFields& fields) {
  const float radius = fields.Positive("radius");
  const float thickness = fields.Positive("thickness");
  // Equality is allowed: the band then reaches the centre and the ring is a full disc.
  if (thickness > radius) Fail(fields.Place("thickness"), "must not exceed the radius");
  return {PictureRing{fields.Point("centre"), radius, thickness}, fields.Colour("colour")};
}

PictureShape ParseRoundedRect(const ShapeFields& fields) {
  const glm::vec2 min = fields.Point("min");
  const glm::vec2 max = fields.Point("max");
  if (!(min.x < max.x && min.y < max.y))
    Fail(fields.Place("max"), "must lie above and right of min");
  // The radius is optional, with square corners as the default. One larger than the rectangle can
  // hold is accepted here and limited when the shape is drawn.
  const float cornerRadius = fields.NumberOr("radius", 0.0f);
  if (!(cornerRadius >= 0.0f)) Fail(fields.Place("radius"), "must not be negative");
  return {PictureRoundedRect{min, max, cornerRadius}, fields.Colour("colour")};
}

// An exactCount of 0 means that any number from 3 up will do. The exact test comes first, so a
// triangle with two points is told that it needs exactly 3.
PictureShape ParsePolygon(const ShapeFields& fields, std::size_t exactCount) {
  std::vector<glm::vec2> points = fields.Points("points");
  if (exactCount != 0 && points.size() != exactCount) {
    Fail(fields.Place("points"), "expected exactly " + std::to_string(exactCount) + " points");
  }
  if (points.size() < 3) Fail(fields.Place("points"), "expected at least 3 points");
  return {PicturePolygon{std::move(points)}, fields.Colour("colour")};
}

PictureShape ParseShape(const Json& entry, const std::string& place) {
  static const std::string kKinds = "circle, ring, roundedRect, triangle, polygon";
  // For an object, size() counts its keys, so this also ensures that begin() below has an entry to
  // point at.
  if (!entry.is_object() || entry.size() != 1) {
    Fail(place, "expected an object with one key, the shape (" + kKinds + ")");
  }
  const std::string& kind = entry.begin().key();
  const Json& body = entry.begin().value();
  const std::string fieldsPlace = place + "." + kind;
  // Each allowed set must contain all keys its parser reads, or the constructor would refuse a
  // valid field as unknown.
  if (kind == "circle") return ParseCircle({body, fieldsPlace, {"centre", "radius", "colour"}});
  if (kind == "ring") {
    return ParseRing({body, fieldsPlace, {"centre", "radius", "thickness", "colour"}});
  }
  if (kind == "roundedRect") {
    return ParseRoundedRect({body, fieldsPlace, {"min", "max", "radius", "colour"}});
  }
  if (kind == "triangle") return ParsePolygon({body, fieldsPlace, {"points", "colour"}}, 3);
  if (kind == "polygon") return ParsePolygon({body, fieldsPlace, {"points", "colour"}}, 0);
  Fail(place, "unknown shape '" + kind + "' (expected " + kKinds + ")");
}

}  // namespace

Picture ParsePicture(const Json& json, std::string_view where) {
  const std::string place(where);
  // An empty list passes and gives a picture without shapes.
  if (!json.is_array()) Fail(place, "expected a list of shapes");
  Picture picture;
  for (std::size_t i = 0; i < json.size(); ++i) {
    picture.Shapes.push_back(ParseShape(json[i], place + "[" + std::to_string(i) + "]"));
  }
  return picture;
}

}  // namespace engine
