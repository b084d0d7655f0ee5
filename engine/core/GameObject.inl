#pragma once
// Template members of GameObject; included at the end of GameObject.h.

#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

template <class Visit>
void GameObject::VisitDepthFirst(Visit&& visit) const {
  visit(*this);
  for (const auto& child : _transform.Children()) child->VisitDepthFirst(visit);
}

template <class T>
GameObject::Found GameObject::Look() const {
  const std::type_info* type = &typeid(T);
  for (const Found& found : _found) {
    if (found.Type == type) return found;
  }
  Found found{type, nullptr, false};
  for (const auto& component : _components) {
    auto* typed = dynamic_cast<T*>(component.get());
    if (!typed || !component->IsAlive()) continue;
    if (found.Typed) {
      found.More = true;
      break;
    }
    found.Typed = typed;
  }
  _found.push_back(found);
  return found;
}

template <class T>
T* GameObject::GetComponent() const {
  using Plain = std::remove_cv_t<T>;
  return static_cast<Plain*>(Look<Plain>().Typed);
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
  using Plain = std::remove_cv_t<T>;
  // Most objects asked have none or one, which the memo knows without a cast.
  const Found found = Look<Plain>();
  if (!found.Typed) return;
  if (!found.More) {
    out.push_back(static_cast<Plain*>(found.Typed));
    return;
  }
  for (const auto& component : _components) {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive())
      out.push_back(typed);
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  AppendComponents(result);
  return result;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : _transform.Children()) {
    if (T* found = child->template GetComponentInChildren<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren() const {
  std::vector<T*> result;
  VisitDepthFirst([&result](const GameObject& object) { object.AppendComponents(result); });
  return result;
}

}  // namespace engine
