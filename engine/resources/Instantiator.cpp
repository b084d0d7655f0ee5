/*
 * Turns a template, with the templates it includes, into live objects in the scene. The work goes
 * in passes: the tree is created and its components are listed as bindings, then their fields are
 * written from the template, then the creation hooks run. The passes must keep this order, since a
 * field may refer to an object created late in the tree, and a hook must find the fields of the
 * whole tree filled in. A failure in any pass destroys what was built and reaches the caller.
 */
#include "engine/resources/Instantiator.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Includes nest templates inside templates; a loop among them must not recurse forever.
constexpr int kMaxIncludeDepth = 16;

// Source points into a template that Builder::_held keeps loaded. Target shares ownership, so a
// component destroyed by an earlier hook can still be asked whether it is alive.
struct PendingBinding {
  std::shared_ptr<engine::Component> Target;
  const TemplateComponent* Source;
  std::string File;
};

class Builder : public ReferenceResolver {
 public:
  explicit Builder(Runtime& runtime) : _runtime(runtime) {}

  GameObject& Build(const std::string& path, GameObject* parent) {
    auto tmpl = Load(path, "");
    Create(tmpl->Root, tmpl->File, parent, 0, nullptr);
    BindFields();
    RunCreationHooks();
    return *_root;
  }

  GameObject* Root() const { return _root; }

  // Paths start at the outermost object, even for a field inside an included template; an empty
  // path means that object itself.
  GameObject& ResolveObject(const std::string& path) const override {
    GameObject* target = path.empty() ? _root : _root->Find(path);
    if (!target) throw FieldError("refers to \"" + path + "\", which the template does not hold");
    return *target;
  }

 private:
  std::shared_ptr<const Template> Load(const std::string& path, const std::string& from) {
    // Checked before the store sees the path, so that the message can name the file and node that
    // include it.
    if (auto problem = ResourceStore::CheckPath(path))
      throw TemplateError((from.empty() ? "\"" + path + "\"" : from) + ": " + *problem);
    _held.push_back(_runtime.Resources().LoadTemplate(path));
    return _held.back();
  }

  GameObject& Create(const TemplateNode& node, const std::string& file, GameObject* parent,
                     int depth, const TemplateNode* overrides) {
    if (!node.Include.empty()) {
      // Depth counts nested includes, not levels of children: a template that includes itself
      // passes at depths 0 to 15 and is refused at 16.
      if (depth >= kMaxIncludeDepth)
        throw TemplateError(file + ": " + node.Place + ": templates include each other too deeply");
      auto included = Load(node.Include, file + ": " + node.Place);
      GameObject& object = Create(included->Root, included->File, parent, depth + 1, &node);
      // The including node's own components and children join the same object, after those of the
      // included root.
      AddContent(node, file, object, depth);
      return object;
    }
    const TemplateNode& placement = overrides ? *overrides : node;
    GameObject& object = _runtime.GetScene().CreateObject(
        placement.Name.empty() ? node.Name : placement.Name, parent);
    if (!_root) _root = &object;
    // An including node left "Untagged" keeps the included root's tag, whereas its position,
    // rotation and scale replace the root's outright.
    object.SetTag(overrides && overrides->Tag != "Untagged" ? overrides->Tag : node.Tag);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(placement.Position);
    transform.SetLocalEulerAngles(placement.EulerDegrees);
    transform.SetLocalScale(placement.Scale);
    object.SetActive(node.Active && placement.Active);
    AddContent(node, file, object, depth);
    return object;
  }

  void AddContent(const TemplateNode& node, const std::string& file, GameObject& object, int depth) {
    for (const TemplateComponent& source : node.Components) {
      std::shared_ptr<Component> component = _runtime.Registry().Create(source.Type);
      if (!component)
        throw TemplateError(file + ": " + source.Place + ": unknown component type \"" +
                            source.Type + "\"");
      object.AttachComponent(component, false);
      _bindings.push_back({component, &source, file});
    }
    for (const TemplateNode& child : node.Children) Create(child, file, &object, depth, nullptr);
  }

  void BindFields() {
    for (const PendingBinding& binding : _bindings) {
      FieldList fields;
      binding.Target->DescribeFields(fields);
      for (const auto& [name, value] : binding.Source->Fields.items()) {
        const std::string place = binding.File + ": " + binding.Source->Place + "/" + name;
        const FieldAccess* field = fields.Find(name);
        if (!field || !field->write)
          throw TemplateError(place + ": \"" + binding.Source->Type + "\" has no field \"" +
                              name + "\"");
        try {
          field->write(value, *this);
        } catch (const FieldError& e) {
          throw TemplateError(place + ": " + e.what());
        } catch (const std::exception& e) {
          throw TemplateError(place + ": " + e.what());
        }
      }
    }
  }

  void RunCreationHooks() {
    for (const PendingBinding& binding : _bindings) {
      Component& component = *binding.Target;
      if (!component.IsAlive()) continue;
      _runtime.GetScene().RunCreationHook(component);
    }
  }

  Runtime& _runtime;
  GameObject* _root = nullptr;
  std::vector<std::shared_ptr<const Template>> _held;
  std::vector<PendingBinding> _bindings;
};

}  // namespace

GameObject& InstantiateTemplate(Runtime& runtime, const std::string& path, GameObject* parent) {
  Builder builder(runtime);
  try {
    return builder.Build(path, parent);
  } catch (...) {
    // Root is null when the failure came before the first object, as with a missing template.
    if (GameObject* partial = builder.Root()) runtime.GetScene().DestroyNow(*partial);
    throw;
  }
}

}  // namespace engine
