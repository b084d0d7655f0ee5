#pragma once
// Maps component type names used in templates ("Player.MainPlayer", "MeshRenderer") to
// factories, and back from a component to its name for scene dumps.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  template <class T>
  void Register(const std::string& name) {
    _factories[name] = [] { return std::make_shared<T>(); };
    _names[std::type_index(typeid(T))] = name;
  }
  // nullptr for an unknown name.
  std::shared_ptr<Component> Create(const std::string& name) const;
  bool Has(const std::string& name) const { return _factories.count(name) > 0; }
  // The registered name of the component's type, or its C++ type name when unregistered.
  std::string NameOf(const Component& component) const;

 private:
  std::map<std::string, std::function<std::shared_ptr<Component>()>> _factories;
  std::map<std::type_index, std::string> _names;
};

}  // namespace engine
