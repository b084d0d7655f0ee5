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

#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FieldPrototype;

struct TemplateComponent {
  std::string Type;
  nlohmann::json Fields;  // the component's object without "type"
  std::string Place;      // JSON pointer within the file, for messages
  // The fields read once, made by the first successful instantiation; part of the parsed form,
  // not of what the file says.
  mutable std::shared_ptr<const FieldPrototype> Prototype;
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
  static Template Parse(const std::string& text, const std::string& file);
};

}  // namespace engine
