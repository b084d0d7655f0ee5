/*
 * Builds a JSON picture of the scene at the current frame. The interface elements are collected
 * once into a map keyed by object; the walk then goes down from each root, looking objects up in
 * that map to add what concerns the screen. Objects land in one flat array, each parent before its
 * children, so the hierarchy is told by the paths and not by nesting.
 */
#include "engine/shell/SceneDump.h"

#include <unordered_map>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/WidgetDraw.h"

namespace engine {

namespace {

// Where each shown interface element lies on the screen this frame, by object.
using ShownElements = std::unordered_map<const GameObject*, UiElement>;

// The map is keyed by object address, so it is only good for the dump it was made for. If an
// object were collected twice, emplace would keep its first element.
ShownElements ShownOn(Runtime& runtime) {
  ShownElements shown;
  for (const UiElement& element : CollectUiElements(runtime.GetScene(), runtime.Screen()))
    shown.emplace(element.Object, element);
  return shown;
}

// `element` is null when the object is not shown as interface; a text then has no pixelSize, since
// there is no drawn rect to measure against.
nlohmann::json DumpComponent(Runtime& runtime, Component& component, const UiElement* element) {
  nlohmann::json out;
  out["type"] = runtime.Registry().NameOf(component);
  FieldList fields;
  component.DescribeFields(fields);
  nlohmann::json values = nlohmann::json::object();
  // Values are keyed by field name, so of two fields with the same name the later one would
  // replace the earlier.
  for (const FieldAccess& field : fields.Fields()) values[field.name] = field.read();
  out["fields"] = std::move(values);
  // The letters' height in device pixels, as drawn: what a reader's eye gets.
  if (const auto* text = dynamic_cast<const Text*>(&component); text && element)
    out["pixelSize"] =
        TextPixelSize(text->FontSize, ToPixelQuad(element->Rect, element->Scaler), element->Rect);
  return out;
}

// Inactive objects are written too, with `active` giving the state in the hierarchy and
// `activeSelf` the object's own flag.
void DumpObject(Runtime& runtime, GameObject& object, const ShownElements& shown,
                nlohmann::json& objects) {
  const Transform& transform = object.GetTransform();
  const auto found = shown.find(&object);
  const UiElement* element = found == shown.end() ? nullptr : &found->second;
  nlohmann::json out;
  out["path"] = object.Path();
  out["active"] = object.ActiveInHierarchy();
  out["activeSelf"] = object.ActiveSelf();
  out["tag"] = object.Tag();
  out["position"] = FieldCodec<glm::vec3>::Read(transform.Position());
  out["euler"] = FieldCodec<glm::vec3>::Read(transform.EulerAngles());
  if (element) {
    // Device pixels from the window's top-left: x, y, width, height of the upright bounds.
    const glm::vec4 bounds = PixelBounds(ToPixelQuad(element->Rect, element->Scaler));
    out["screenRect"] = {bounds.x, bounds.y, bounds.z, bounds.w};
  }
  nlohmann::json components = nlohmann::json::array();
  for (const auto& component : object.Components()) {
    // A component that is no longer alive may still be in the list; it is left out of the dump.
    if (component->IsAlive()) components.push_back(DumpComponent(runtime, *component, element));
  }
  out["components"] = std::move(components);
  objects.push_back(std::move(out));
  // The loop runs over a copy of the child list, so a change to the list during the recursion
  // cannot invalidate the iteration.
  for (const auto& child : std::vector(transform.Children()))
    DumpObject(runtime, *child, shown, objects);
}

}  // namespace

nlohmann::json DumpScene(Runtime& runtime) {
  const ShownElements shown = ShownOn(runtime);
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& root : std::vector(runtime.GetScene().Roots()))
    DumpObject(runtime, *root, shown, objects);
  const ScreenSize& screen = runtime.Screen();
  const nlohmann::json screenJson = {
      {"size", {screen.Width, screen.Height}},
      {"pixelRatio", screen.PixelRatio},
      {"safeArea", {screen.Safe.Left, screen.Safe.Top, screen.Safe.Right, screen.Safe.Bottom}}};
  return {{"frame", runtime.Time().Frame},
          {"time", runtime.Time().Time},
          {"screen", screenJson},
          {"objects", objects}};
}

}  // namespace engine
