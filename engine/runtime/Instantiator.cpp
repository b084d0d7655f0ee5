#include "engine/runtime/Instantiator.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/FieldPrototype.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

std::string PlaceOf(const TemplateNode& node) {
  return node.Place.empty() ? "/" : node.Place;
}

// Plain values hold no references.
class NoReferences : public ReferenceResolver {
 public:
  GameObject& ResolveObject(const std::string& path) const override {
    throw FieldError("refers to \"" + path + "\" where no reference is taken");
  }
};

// References in a template are paths below the root of the file that holds them.
class RootResolver : public ReferenceResolver {
 public:
  explicit RootResolver(GameObject& root) : _root(root) {}
  GameObject& ResolveObject(const std::string& path) const override {
    GameObject* target = path.empty() ? &_root : _root.Find(path);
    if (!target) throw FieldError("refers to \"" + path + "\", which the template does not hold");
    return *target;
  }

 private:
  GameObject& _root;
};

struct PendingBinding {
  std::shared_ptr<Component> Target;
  const TemplateComponent* Source;
  const std::string* File;  // held with its template
  GameObject* FileRoot;
};

class Builder {
 public:
  explicit Builder(Runtime& runtime) : _runtime(runtime) {}

  GameObject& Build(const std::string& path, GameObject* parent) {
    auto tmpl = Load(path, ResourceStore::Quoted(path));
    _topFile = tmpl->File;
    Create(tmpl->Root, tmpl->File, parent, 0, nullptr);
    BindFields();
    RunCreationHooks();
    return *_root;
  }

  GameObject* Root() const { return _root; }

 private:
  std::shared_ptr<const Template> Load(const std::string& path, const std::string& from) {
    if (auto problem = ResourceStore::CheckPath(path)) throw TemplateError(from + ": " + *problem);
    if (!_runtime.Resources().HasTemplate(path))
      throw TemplateError(from + ": the template \"" + path + "\" is missing from " +
                          _runtime.Resources().Root().string());
    _held.push_back(_runtime.Resources().LoadTemplate(path));
    return _held.back();
  }

  // `fileRoot`: the root of the object tree that `file` describes (nullptr: this node's object).
  GameObject& Create(const TemplateNode& node, const std::string& file, GameObject* parent,
                     int depth, GameObject* fileRoot) {
    GameObject* object = nullptr;
    if (!node.Include.empty()) {
      const std::string from = file + ": " + PlaceOf(node) + "/template";
      if (depth >= kMaxIncludeDepth)
        throw TemplateError(from + ": templates include each other too deeply");
      auto included = Load(node.Include, from);
      object = &Create(included->Root, included->File, parent, depth + 1, nullptr);
      ApplyOverrides(node, *object);
    } else {
      if (++_objects > kMaxTemplateObjects)
        throw TemplateError(_topFile + ": /: builds more than " +
                            std::to_string(kMaxTemplateObjects) + " objects, the limit");
      object = &_runtime.GetScene().CreateObject(node.Name, parent);
      if (!_root) _root = object;
      object->SetTag(node.Tag);
      Transform& transform = object->GetTransform();
      transform.SetLocalPosition(node.Position);
      transform.SetLocalEulerAngles(node.EulerDegrees);
      transform.SetLocalScale(node.Scale);
      object->SetActive(node.Active);
    }
    AddContent(node, file, *object, depth, fileRoot ? *fileRoot : *object);
    return *object;
  }

  // A copy of another template takes the name, tag, placement and active flag given with it.
  static void ApplyOverrides(const TemplateNode& node, GameObject& object) {
    if (!node.Name.empty()) object.SetName(node.Name);
    if (node.HasTag) object.SetTag(node.Tag);
    Transform& transform = object.GetTransform();
    if (node.HasPosition) transform.SetLocalPosition(node.Position);
    if (node.HasRotation) transform.SetLocalEulerAngles(node.EulerDegrees);
    if (node.HasScale) transform.SetLocalScale(node.Scale);
    if (node.HasActive) object.SetActive(node.Active);
  }

  void AddContent(const TemplateNode& node, const std::string& file, GameObject& object, int depth,
                  GameObject& fileRoot) {
    for (const TemplateComponent& source : node.Components) {
      std::shared_ptr<Component> component = _runtime.Registry().Create(source.Type);
      if (!component)
        throw TemplateError(file + ": " + source.Place + ": unknown component type \"" +
                            source.Type + "\"");
      object.AttachComponent(component, false);
      _bindings.push_back({component, &source, &file, &fileRoot});
    }
    for (const TemplateNode& child : node.Children) Create(child, file, &object, depth, &fileRoot);
  }

  void BindFields() {
    for (const PendingBinding& binding : _bindings) {
      const FieldPrototype& prototype = PrototypeOf(binding);
      FieldList fields;
      binding.Target->DescribeFields(fields);
      const RootResolver resolver(*binding.FileRoot);
      const std::vector<FieldAccess>& own = fields.Fields();
      for (const FieldPrototype::Step& step : prototype.Steps) {
        const FieldAccess& field = own.at(step.Field);
        // A copy goes by place in the list: one type must list the same fields every time.
        if (field.name != *step.Name)
          throw std::logic_error("\"" + binding.Source->Type +
                                 "\" lists its fields differently from one object to the next");
        if (!step.Source) {
          field.copy(field.address, prototype.Fields.Fields()[step.Field].address);
          continue;
        }
        try {
          field.write(*step.Source, resolver);
        } catch (const std::exception& e) {
          throw TemplateError(FieldPlace(binding, *step.Name) + ": " + e.what());
        }
      }
    }
  }

  static std::string FieldPlace(const PendingBinding& binding, const std::string& field) {
    return *binding.File + ": " + binding.Source->Place + "/" + field;
  }

  // Made on the first instantiation of the component and kept with the template: every field is
  // checked against the type, and each plain one read.
  const FieldPrototype& PrototypeOf(const PendingBinding& binding) {
    const TemplateComponent& source = *binding.Source;
    if (source.Prototype) return *source.Prototype;
    auto prototype = std::make_shared<FieldPrototype>();
    prototype->Values = _runtime.Registry().Create(source.Type);
    prototype->Values->DescribeFields(prototype->Fields);
    const std::vector<FieldAccess>& fields = prototype->Fields.Fields();
    const NoReferences none;
    const nlohmann::json& given = source.Fields();
    for (auto it = given.begin(); it != given.end(); ++it) {
      // The file's own key and value: they live as long as the template.
      const std::string& name = it.key();
      const nlohmann::json& value = it.value();
      const FieldAccess* field = prototype->Fields.Find(name);
      if (!field || !field->write)
        throw TemplateError(FieldPlace(binding, name) + ": \"" + source.Type +
                            "\" has no settable field \"" + name + "\"");
      const auto index = static_cast<std::size_t>(field - fields.data());
      const bool plain = field->copy != nullptr;
      if (plain) {
        try {
          field->write(value, none);
        } catch (const std::exception& e) {
          throw TemplateError(FieldPlace(binding, name) + ": " + e.what());
        }
      }
      prototype->Steps.push_back({index, plain ? nullptr : &value, &name});
    }
    source.Prototype = std::move(prototype);
    return *source.Prototype;
  }

  void RunCreationHooks() {
    for (const PendingBinding& binding : _bindings) {
      Component& component = *binding.Target;
      if (component.IsAlive()) _runtime.GetScene().RunCreationHook(component);
    }
  }

  Runtime& _runtime;
  GameObject* _root = nullptr;
  std::size_t _objects = 0;
  std::string _topFile;  // the template asked for, named when the whole build grows too large
  std::vector<std::shared_ptr<const Template>> _held;
  std::vector<PendingBinding> _bindings;
};

}  // namespace

GameObject& InstantiateTemplate(Runtime& runtime, const std::string& path, GameObject* parent) {
  Builder builder(runtime);
  try {
    return builder.Build(path, parent);
  } catch (...) {
    if (GameObject* partial = builder.Root()) runtime.GetScene().DestroyNow(*partial);
    throw;
  }
}

}  // namespace engine
