/*
 * Creates components by registered name and finds the name again from the object's dynamic type,
 * so a derived class needs its own registration to be named.
 */
#include "engine/resources/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace engine {

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
  auto it = _factories.find(name);
  return it == _factories.end() ? nullptr : it->second();
}

std::string ComponentRegistry::NameOf(const Component& component) const {
  auto it = _names.find(std::type_index(typeid(component)));
  return it == _names.end() ? typeid(component).name() : it->second;
}

}  // namespace engine
