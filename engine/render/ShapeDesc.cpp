/*
 * Turns a JSON shape description into a Mesh: the "shape" name picks a factory from a table, and
 * the factory pulls its parameters through a ShapeParameters reader. The reader checks each
 * value's type and records which keys were asked for, so that leftovers can be reported once the
 * factory is done. Apart from the sign of a seed, value ranges are left to the Make functions that
 * the factories call. Problems found here are thrown as std::invalid_argument.
 */
#include "engine/render/ShapeDesc.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/render/Shapes.h"

namespace engine {
namespace {

// Reads one shape's parameters, remembering which it used so that a misspelt key is reported
// rather than silently replaced by a default.
class ShapeParameters {
 public:
  ShapeParameters(const nlohmann::json& desc, std::string shape)
      : _desc(desc), _shape(std::move(shape)) {}

  float Number(const char* key) { return static_cast<float>(Required(key, IsNumber, "a number")); }
  // A key that is present goes through the required path, so a wrong type is an error and never
  // falls back to the default.
  float Number(const char* key, float fallback) {
    return _desc.contains(key) ? Number(key) : fallback;
  }

  int Integer(const char* key, int fallback) {
    if (!_desc.contains(key)) return fallback;
    return Required(key, IsInteger, "an integer").get<int>();
  }

  uint64_t Seed(const char* key) {
    if (!_desc.contains(key)) return 0;
    const nlohmann::json& value = Required(key, IsInteger, "a non-negative integer");
    // IsInteger lets negative numbers through, so the sign is tested separately; otherwise -1
    // would wrap to a huge unsigned seed.
    if (value.is_number_integer() && value.get<int64_t>() < 0) Fail(key, "a non-negative integer");
    return value.get<uint64_t>();
  }

  glm::vec3 Vec3(const char* key) {
    // The check fixes the length at 3 before anything is indexed.
    const nlohmann::json& value = Required(key, IsArrayOfNumbers(3), "an array of 3 numbers");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  }

  std::vector<glm::vec2> Points(const char* key) {
    const nlohmann::json& value = Required(key, IsArrayOfPoints, "an array of [x, y] pairs");
    std::vector<glm::vec2> points;
    for (const nlohmann::json& point : value) {
      points.emplace_back(point[0].get<float>(), point[1].get<float>());
    }
    return points;
  }

  // Call this only after the factory has run: until then _used is empty and every parameter would
  // count as unknown.
  void RejectUnknownKeys() const {
    for (const auto& [key, value] : _desc.items()) {
      if (key != "shape" && !_used.contains(key)) {
        throw std::invalid_argument("shape \"" + _shape + "\": unknown parameter \"" + key + "\"");
      }
    }
  }

 private:
  using Check = std::function<bool(const nlohmann::json&)>;

  static bool IsNumber(const nlohmann::json& v) { return v.is_number(); }
  static bool IsInteger(const nlohmann::json& v) { return v.is_number_integer(); }
  // Returns a check with the wanted length captured, so the same code serves vectors of 3 and
  // point pairs of 2.
  static Check IsArrayOfNumbers(size_t size) {
    return [size](const nlohmann::json& v) {
      if (!v.is_array() || v.size() != size) return false;
      for (const nlohmann::json& item : v) {
        if (!item.is_number()) return false;
      }
      return true;
    };
  }
  static bool IsArrayOfPoints(const nlohmann::json& v) {
    if (!v.is_array()) return false;
    for (const nlohmann::json& item : v) {
      if (!IsArrayOfNumbers(2)(item)) return false;
    }
    return true;
  }

  // The shared path for reading a value: record the key, insist that it exists, check its type.
  // The result refers into the description itself, so it is valid only while that lives.
  const nlohmann::json& Required(const char* key, const Check& check, const char* expected) {
    _used.insert(key);
    if (!_desc.contains(key)) {
      throw std::invalid_argument("shape \"" + _shape + "\": missing parameter \"" + key + "\"");
    }
    const nlohmann::json& value = _desc.at(key);
    if (!check(value)) Fail(key, expected);
    return value;
  }

  // The key must be present, since the message quotes its value.
  [[noreturn]] void Fail(const char* key, const char* expected) const {
    throw std::invalid_argument("shape \"" + _shape + "\": parameter \"" + key + "\" must be " +
                                expected + ", got " + _desc.at(key).dump());
  }

  // Held by reference, so the reader must not outlive the JSON it was given.
  const nlohmann::json& _desc;
  std::string _shape;
  std::set<std::string> _used;
};

using ShapeFactory = std::function<Mesh(ShapeParameters&)>;

const std::unordered_map<std::string, ShapeFactory>& ShapeFactories() {
  // Built on the first call and then shared, which is why MakeShape may compare an iterator from
  // one call with end() from another.
  static const std::unordered_map<std::string, ShapeFactory> factories{
      {"sphere",
       [](ShapeParameters& p) {
         // C++ does not fix the order in which arguments are evaluated, so with two bad parameters
         // either may be the one reported.
         return MakeSphere(p.Number("radius"), p.Integer("segments", 16));
       }},
      {"rock",
       [](ShapeParameters& p) {
         return MakeRock(p.Number("radius"), p.Seed("seed"), p.Number("roughness", 0.35f));
       }},
      {"box", [](ShapeParameters& p) { return MakeBox(p.Vec3("size")); }},
      {"capsule",
       [](ShapeParameters& p) {
         return MakeCapsule(p.Number("radius"), p.Number("height"), p.Integer("segments", 16));
       }},
      {"cylinder",
       [](ShapeParameters& p) {
         return MakeCylinder(p.Number("radius"), p.Number("height"), p.Integer("segments", 16));
       }},
      {"cone",
       [](ShapeParameters& p) {
         return MakeCone(p.Number("radius"), p.Number("height"), p.Integer("segments", 16));
       }},
      {"polygon",
       [](ShapeParameters& p) { return MakePolygon(p.Points("points"), p.Number("thickness")); }},
      {"torus",
       [](ShapeParameters& p) {
         return MakeTorus(p.Number("majorRadius"), p.Number("minorRadius"),
                          p.Integer("segments", 24));
       }},
  };
  return factories;
}

}  // namespace

Mesh MakeShape(const nlohmann::json& desc) {
  if (!desc.is_object()) {
    throw std::invalid_argument("shape description must be an object, got " + desc.dump());
  }
  const auto shapeField = desc.find("shape");
  if (shapeField == desc.end() || !shapeField->is_string()) {
    throw std::invalid_argument("shape description needs a \"shape\" name, got " + desc.dump());
  }
  const std::string shape = shapeField->get<std::string>();
  const auto factory = ShapeFactories().find(shape);
  if (factory == ShapeFactories().end()) {
    throw std::invalid_argument("unknown shape \"" + shape + "\"");
  }
  ShapeParameters parameters(desc, shape);
  // Which keys are unknown is only clear once the factory has read the ones it knows.
  Mesh mesh = factory->second(parameters);
  // For {"shape": "rock", "radius": 2, "sed": 7} the rock is built with seed 0, then "sed" is
  // found unused and the throw discards the mesh. A misspelt required key fails earlier, as
  // missing.
  parameters.RejectUnknownKeys();
  return mesh;
}

}  // namespace engine
