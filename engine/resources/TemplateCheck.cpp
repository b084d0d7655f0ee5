#include "engine/resources/TemplateCheck.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"

namespace engine {

namespace {

std::string PlaceOf(const TemplateNode& node) {
  return node.Place.empty() ? "/" : node.Place;
}

}  // namespace

void TemplateCheck::CheckAll(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) Check(path);
}

void TemplateCheck::Check(const std::string& path) {
  ExtentOf(path, ResourceStore::Quoted(path), 0);
}

TemplateCheck::Extent TemplateCheck::ExtentOf(const std::string& path, const std::string& from,
                                              int depth) {
  if (auto problem = ResourceStore::CheckPath(path)) throw TemplateError(from + ": " + *problem);
  Extent extent;
  // A remembered extent skips the walk but not the depth test below, since that depends on where
  // the template is used.
  if (auto done = _checked.find(path); done != _checked.end()) {
    extent = done->second;
  } else {
    // If A includes B and B includes A, A is still open when met the second time, and the walk
    // stops there.
    if (_open.count(path))
      throw TemplateError(from + ": the template \"" + path + "\" includes itself");
    if (!_store.HasTemplate(path))
      throw TemplateError(from + ": the template \"" + path + "\" is missing from " +
                          _store.Root().string());
    const std::shared_ptr<const Template> parsed = _store.LoadTemplate(path);
    _open.insert(path);
    extent = CheckNode(parsed->Root, parsed->File);
    _open.erase(path);
    _checked[path] = extent;
  }
  // A template without includes has depth 0. A chain of 16 includes passes; a 17th gives 1 + 16
  // and is refused.
  if (depth + extent.Depth > kMaxIncludeDepth)
    throw TemplateError(from + ": templates include each other too deeply");
  return extent;
}

TemplateCheck::Extent TemplateCheck::CheckNode(const TemplateNode& node, const std::string& file) {
  Extent extent;
  if (!node.Include.empty()) {
    const Extent included = ExtentOf(node.Include, file + ": " + PlaceOf(node) + "/template", 1);
    // The included root takes the place of this node, so no object is added for it: including a
    // template of 5 objects beside two plain children makes 7.
    extent = {included.Objects, included.Depth + 1};
  }
  for (const TemplateComponent& component : node.Components) CheckComponent(component, file);
  for (const TemplateNode& child : node.Children) {
    const Extent below = CheckNode(child, file);
    // Neither side exceeds 4096 here, so the sum is at most 8192 when it is tested.
    extent.Objects += below.Objects;
    extent.Depth = std::max(extent.Depth, below.Depth);
    // Summed as it grows, so a wide tree of includes is refused before the sum can overflow.
    if (extent.Objects > kMaxTemplateObjects)
      throw TemplateError(file + ": " + PlaceOf(node) + ": builds more than " +
                          std::to_string(kMaxTemplateObjects) + " objects, the limit");
  }
  return extent;
}

void TemplateCheck::CheckComponent(const TemplateComponent& component, const std::string& file) {
  const std::set<std::string>* settable = SettableFields(component.Type);
  if (!settable)
    throw TemplateError(file + ": " + component.Place + ": unknown component type \"" +
                        component.Type + "\"");
  for (const std::string& name : component.FieldNames) {
    if (!settable->contains(name))
      throw TemplateError(file + ": " + component.Place + "/" + name + ": \"" + component.Type +
                          "\" has no settable field \"" + name + "\"");
  }
  if (component.Type == "Button") {
    const nlohmann::json& fields = component.Fields();
    if (auto handler = fields.find("handler"); handler != fields.end() && handler->is_string())
      _buttonHandlers.insert(handler->get<std::string>());
  }
}

const std::set<std::string>* TemplateCheck::SettableFields(const std::string& type) {
  if (auto known = _settable.find(type); known != _settable.end()) return &known->second;
  const std::shared_ptr<Component> probe = _registry.Create(type);
  if (!probe) return nullptr;
  FieldList fields;
  probe->DescribeFields(fields);
  // Added only once the type is known to exist, so an unregistered type never gets an entry. A
  // registered type without settable fields gets an empty set, not nullptr. The returned pointer
  // stays good because std::map does not move its entries.
  std::set<std::string>& names = _settable[type];
  // As the instantiation finds a field by name: the first of the name decides.
  for (const FieldAccess& field : fields.Fields())
    if (field.write && fields.Find(field.name) == &field) names.insert(field.name);
  return &names;
}

}  // namespace engine
