#pragma once
// A scene object: name, tag, active flag, transform and its components in order.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Scene& GetScene() const { return _scene; }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  // Hidden objects and everything below them neither update, draw nor take clicks.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Kept when a new scene is loaded.
  void KeepAcrossScenes() { _keepAcrossScenes = true; }
  bool KeepsAcrossScenes() const { return _keepAcrossScenes; }

  // ---- Components ----
  // Adds a component; its creation hook runs before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    AttachComponent(component, true);
    return result;
  }
  // Attaches without running the creation hook (templates run the hooks once all are bound).
  void AttachComponent(const std::shared_ptr<Component>& component, bool runCreationHook);

  const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first from this object, inactive objects included.
  template <class T>
  T* GetComponentInChildren() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren() const;

  // ---- Finding ----
  // A slash path below this object ("Canvas/Image/Text"); nullptr when a step is missing.
  GameObject* Find(std::string_view path) const;
  // The first object of that name below this one, depth first.
  GameObject* FindDescendant(std::string_view name) const;
  // Names from the scene root down to this object, joined by slashes.
  std::string Path() const;

  Ref<GameObject> AsRef() { return RefTo(*this); }
  Ref<Transform> TransformRef();

 private:
  friend class Scene;

  void UpdateActiveInHierarchy(bool parentActive);
  template <class Visit>
  void VisitDepthFirst(Visit&& visit) const;
  struct Found;
  template <class T>
  Found Look() const;
  template <class T>
  void AppendComponents(std::vector<T*>& out) const;
  // Called whenever a component is added or dies: what GetComponent found may have changed.
  void ForgetFoundComponents() { _found.clear(); }

  // Right after the liveness flag, so a pass over many objects' positions touches few lines.
  Transform _transform;
  Scene& _scene;
  std::string _name;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _keepAcrossScenes = false;
  std::vector<std::shared_ptr<Component>> _components;
  // What GetComponent<T> last found per type (nullptr: none), and whether a second live one
  // follows it, so the frame's many lookups skip the failing casts; keyed by type_info address,
  // a second address for one type only costs a second entry.
  struct Found {
    const std::type_info* Type;
    void* Typed;
    bool More;
  };
  mutable std::vector<Found> _found;
};

}  // namespace engine

#include "engine/core/GameObject.inl"
