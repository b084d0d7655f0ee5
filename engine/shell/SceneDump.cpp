#include "engine/shell/SceneDump.h"

#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

nlohmann::json DumpComponent(Runtime& runtime, Component& component) {
  nlohmann::json out;
  out["type"] = runtime.Registry().NameOf(component);
  FieldList fields;
  component.DescribeFields(fields);
  nlohmann::json values = nlohmann::json::object();
  for (const FieldAccess& field : fields.Fields()) values[field.name] = field.read();
  out["fields"] = std::move(values);
  return out;
}

void DumpObject(Runtime& runtime, GameObject& object, nlohmann::json& objects) {
  const Transform& transform = object.GetTransform();
  nlohmann::json out;
  out["path"] = object.Path();
  out["active"] = object.ActiveInHierarchy();
  out["activeSelf"] = object.ActiveSelf();
  out["tag"] = object.Tag();
  out["position"] = FieldCodec<glm::vec3>::Read(transform.Position());
  out["euler"] = FieldCodec<glm::vec3>::Read(transform.EulerAngles());
  nlohmann::json components = nlohmann::json::array();
  for (const auto& component : object.Components()) {
    if (component->IsAlive()) components.push_back(DumpComponent(runtime, *component));
  }
  out["components"] = std::move(components);
  objects.push_back(std::move(out));
  for (const auto& child : std::vector(transform.Children())) DumpObject(runtime, *child, objects);
}

}  // namespace

nlohmann::json DumpScene(Runtime& runtime) {
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& root : std::vector(runtime.GetScene().Roots()))
    DumpObject(runtime, *root, objects);
  return {{"frame", runtime.Time().Frame}, {"time", runtime.Time().Time}, {"objects", objects}};
}

}  // namespace engine
