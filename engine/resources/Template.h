#pragma once
// A template: a stored blueprint of a scene-object tree, read from JSON.
//
//   { "name": "Ship", "tag": "Command", "active": true,
//     "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//     "components": [ { "type": "MeshRenderer", "color": [1,1,1,1] } ],
//     "children": [ { "name": "Hull" }, { "template": "Prefabs/Part", "name": "Wing" } ] }
//
// Fields may refer to objects of the same template: { "ref": "Hull" } (a path below the root,
// "" for the root). A child with "template" is a copy of that template, with its own name,
// placement and active flag where given.

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FatalError.h"

namespace engine {

// A template that cannot be built is a broken installation wherever it is met, so the error
// stops the program instead of leaving the game running without it.
class TemplateError : public FatalError {
 public:
  using FatalError::FatalError;
};

struct FieldPrototype;

// Includes nest templates inside templates; a loop among them must not recurse forever.
constexpr int kMaxIncludeDepth = 16;
// Far more than any screen or prefab holds; a small tree of includes can otherwise multiply into
// millions of objects.
constexpr std::size_t kMaxTemplateObjects = 4096;
// A scale outside this range (either sign) makes shapes the physics and the renderer cannot use.
constexpr float kMinScale = 1e-3f;
constexpr float kMaxScale = 1e3f;

// Reading and copying JSON recurse once per level: far deeper than any template needs, and shallow
// enough that a file nested thousands of levels deep cannot exhaust the stack.
constexpr int kMaxTemplateNesting = 64;

class TemplateComponent {
 public:
  // Fields already read, the component's object without "type".
  TemplateComponent(std::string type, std::string place, nlohmann::json fields);
  // Fields left as the text of the component's object (`size` bytes at `begin` of `text`, known
  // to be valid JSON), read when first asked for: most components of most templates are not
  // built in a given run, and reading them all made start-up slow.
  TemplateComponent(std::string type, std::string place, std::vector<std::string> fieldNames,
                    std::shared_ptr<const std::string> text, std::size_t begin, std::size_t size);

  // The component's object without "type".
  const nlohmann::json& Fields() const;

  std::string Type;
  std::string Place;  // JSON pointer within the file, for messages
  // The keys of Fields(), in its order, known without reading the values.
  std::vector<std::string> FieldNames;
  // The fields read once, made by the first successful instantiation; part of the parsed form,
  // not of what the file says.
  mutable std::shared_ptr<const FieldPrototype> Prototype;

 private:
  std::shared_ptr<const std::string> _text;
  std::size_t _begin = 0;
  std::size_t _size = 0;
  mutable std::optional<nlohmann::json> _fields;
};

struct TemplateNode {
  std::string Name;
  std::string Tag = "Untagged";
  bool Active = true;
  glm::vec3 Position{0.0f};
  glm::vec3 EulerDegrees{0.0f};
  glm::vec3 Scale{1.0f};
  std::vector<TemplateComponent> Components;
  std::vector<TemplateNode> Children;
  std::string Include;  // path of another template this node is a copy of
  std::string Place;
  // Which of the above the file gives: a copy of another template keeps the rest of its own.
  bool HasTag = false;
  bool HasActive = false;
  bool HasPosition = false;
  bool HasRotation = false;
  bool HasScale = false;
};

struct Template {
  std::string File;  // path of the file, for messages
  TemplateNode Root;

  // Throws TemplateError "<file>: <place>: <what>".
  static Template Parse(std::string text, const std::string& file);
  // The same through a whole JSON document: what Parse falls back on for text its direct reader
  // leaves alone, errors among it. Both must give the same template.
  static Template ParseDocument(const std::string& text, const std::string& file);
};

}  // namespace engine
