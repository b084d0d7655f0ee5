#pragma once
// Template members of GameObject; included at the end of GameObject.h.

#include "engine/core/Component.h"

namespace engine {

template <class Visit>
void GameObject::VisitDepthFirst(Visit&& visit) const {
  visit(*this);
  for (const auto& child : _transform.Children()) child->VisitDepthFirst(visit);
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : _components) {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive())
      return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  for (const auto& component : _components) {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive())
      result.push_back(typed);
  }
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
  VisitDepthFirst([&result](const GameObject& object) {
    for (T* found : object.GetComponents<T>()) result.push_back(found);
  });
  return result;
}

}  // namespace engine
