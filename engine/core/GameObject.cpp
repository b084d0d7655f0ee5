/*
 * Keeps an object's place in the tree, its components and its active state consistent. Active
 * state is pushed down the tree when it changes, so reading it needs no walk to the root. Lookups
 * by path or name go down through the transforms' children, while Path climbs through the parents.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _transform(*this), _scene(scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  const Transform* parent = _transform.Parent();
  // A root counts as having an active parent. Under an inactive parent the object's own flag is
  // still stored, and takes effect once the parent is active again.
  UpdateActiveInHierarchy(!parent || parent->GetGameObject().ActiveInHierarchy());
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  _activeInHierarchy = parentActive && _activeSelf;
  // The three conditions are folded into one flag per component, so a change to the hierarchy must
  // refresh it here.
  for (const auto& component : _components)
    component->_updates = _activeInHierarchy && component->_firstRunDone && component->IsAlive();
  for (const auto& child : _transform.Children())
    child->UpdateActiveInHierarchy(_activeInHierarchy);
}

void GameObject::AttachComponent(const std::shared_ptr<Component>& component,
                                 bool runCreationHook) {
  component->_owner = std::static_pointer_cast<GameObject>(shared_from_this());
  _components.push_back(component);
  // A cached "none" for this type would otherwise hide the new component. Owner, list and cache
  // are all settled before Register, which may be asked to run the creation hook.
  ForgetFoundComponents();
  _scene.Register(component, runCreationHook);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty steps are skipped, so "/Canvas//Image/" finds the same object as "Canvas/Image", and
    // "" gives this object.
    if (step.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : current->_transform.Children()) {
      if (child->Name() == step) {
        next = child.get();
        break;
      }
    }
    // There is no backtracking: only the first child of a given name is followed, even if a later
    // sibling of that name holds the rest of the path.
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (const auto& child : _transform.Children()) {
    if (child->Name() == name) return child.get();
    if (GameObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  const Transform* parent = _transform.Parent();
  return parent ? parent->GetGameObject().Path() + "/" + _name : _name;
}

Ref<Transform> GameObject::TransformRef() {
  // Shares ownership with the object, so the transform lives exactly as long as it does.
  return Ref<Transform>(std::shared_ptr<Transform>(
      std::static_pointer_cast<GameObject>(shared_from_this()), &_transform));
}

std::string PathOfObject(const GameObject& object) {
  return object.Path();
}

Ref<Transform> TransformRefOf(GameObject& object) {
  return object.TransformRef();
}

}  // namespace engine
