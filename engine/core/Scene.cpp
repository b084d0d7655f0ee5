#include "engine/core/Scene.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FatalError.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& result = *object;
  _roots.push_back(std::move(object));
  if (parent) result.GetTransform().SetParent(&parent->GetTransform(), false);
  return result;
}

// ---- Finding ----

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& root : _roots) {
    if (root->Name() == name) return root.get();
    if (GameObject* found = root->FindDescendant(name)) return found;
  }
  return nullptr;
}

GameObject* Scene::FindPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : _roots) {
    if (root->Name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  GameObject* result = nullptr;
  for (const auto& root : _roots) {
    root->VisitDepthFirst([&](const GameObject& object) {
      if (!result && object.CompareTag(tag)) result = const_cast<GameObject*>(&object);
    });
    if (result) break;
  }
  return result;
}

// ---- Registration and hierarchy ----

void Scene::Register(const std::shared_ptr<Component>& component, bool runCreationHook) {
  _pendingFirstRun.push_back(component);
  if (runCreationHook) RunCreationHook(*component);
}

void Scene::RunCreationHook(Component& component) {
  if (component._created) return;
  component._created = true;
  try {
    component.OnCreate();
  } catch (const FatalError&) {
    throw;
  } catch (const std::exception& e) {
    ReportError("OnCreate", e);
  }
}

void Scene::Reparent(GameObject& object, GameObject* newParent) {
  std::shared_ptr<GameObject> owned = Detach(object);
  if (newParent) {
    object._transform._parent = &newParent->_transform;
    newParent->_transform._children.push_back(std::move(owned));
  } else {
    _roots.push_back(std::move(owned));
  }
  object.UpdateActiveInHierarchy(!newParent || newParent->ActiveInHierarchy());
}

std::shared_ptr<GameObject> Scene::Detach(GameObject& object) {
  auto& siblings = object._transform._parent ? object._transform._parent->_children : _roots;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& candidate) { return candidate.get() == &object; });
  std::shared_ptr<GameObject> owned;
  if (it != siblings.end()) {
    owned = std::move(*it);
    siblings.erase(it);
  }
  object._transform._parent = nullptr;
  return owned;
}

// ---- Destruction ----

void Scene::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  std::shared_ptr<GameObject> keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
  // Everything tests as destroyed before any hook runs, so hooks never see half a tree.
  MarkDestroyed(object);
  RunDestroyHooks(object);
  Detach(object);
  Release(object);
}

void Scene::DestroyNow(Component& component) {
  if (!component.IsAlive()) return;
  std::shared_ptr<Component> keep = std::static_pointer_cast<Component>(component.shared_from_this());
  CancelAndMark(component);
  try {
    component.OnDestroy();
  } catch (const FatalError&) {
    throw;
  } catch (const std::exception& e) {
    ReportError("OnDestroy", e);
  }
  auto& list = component._owner->_components;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
}

void Scene::MarkDestroyed(GameObject& object) {
  object.Object::MarkDestroyed();
  for (const auto& component : object._components) CancelAndMark(*component);
  for (const auto& child : object._transform._children) MarkDestroyed(*child);
}

void Scene::CancelAndMark(Component& component) {
  if (!component.IsAlive()) return;
  component.Object::MarkDestroyed();
  ++_deadRunning;
  for (const auto& weak : component._routines) {
    if (auto routine = weak.lock()) routine->Cancel();
  }
  component._routines.clear();
}

void Scene::RunDestroyHooks(GameObject& object) {
  for (const auto& component : std::vector(object._components)) {
    try {
      component->OnDestroy();
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& e) {
      ReportError("OnDestroy", e);
    }
  }
  for (const auto& child : std::vector(object._transform._children)) RunDestroyHooks(*child);
}

void Scene::Release(GameObject& object) {
  std::vector<std::shared_ptr<GameObject>> children = std::move(object._transform._children);
  object._transform._children.clear();
  for (const auto& child : children) {
    child->_transform._parent = nullptr;
    Release(*child);
  }
  object._components.clear();
}

void Scene::DestroyAtEndOfFrame(GameObject& object) {
  _destroyAtEnd.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
}

void Scene::DestroyAfter(GameObject& object, float seconds) {
  _destroyLater.push({_runtime.Time().Time + seconds, ++_sequence,
                      std::static_pointer_cast<GameObject>(object.shared_from_this())});
}

void Scene::UnloadObjects() {
  for (const auto& root : std::vector(_roots)) {
    if (!root->KeepsAcrossScenes()) DestroyNow(*root);
  }
}

void Scene::DestroyAll() {
  while (!_roots.empty()) DestroyNow(*_roots.back());
  _pendingFirstRun.clear();
  _running.clear();
}

// ---- Frame phases ----

void Scene::RunFirstRuns() {
  std::vector<std::shared_ptr<Component>> pending = std::move(_pendingFirstRun);
  _pendingFirstRun.clear();
  std::vector<std::shared_ptr<Component>> stillWaiting;
  for (const auto& component : pending) {
    if (!component->IsAlive()) continue;
    if (!component->_created) {
      // Attached by a template that failed before its hooks ran; it never runs.
      continue;
    }
    if (!component->GetGameObject().ActiveInHierarchy()) {
      stillWaiting.push_back(component);
      continue;
    }
    component->_firstRunDone = true;
    _running.push_back(component);
    try {
      component->OnFirstRun();
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& e) {
      ReportError("OnFirstRun", e);
    }
  }
  _pendingFirstRun.insert(_pendingFirstRun.begin(), stillWaiting.begin(), stillWaiting.end());
}

void Scene::RunFrameCallbacks(float delta) {
  // Components that start running during this loop wait for the next frame's first-run phase.
  const std::size_t count = _running.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *_running[i];
    if (!component.IsAlive() || !component._owner->ActiveInHierarchy()) continue;
    try {
      component.OnFrame(delta);
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& e) {
      ReportError("OnFrame", e);
    }
  }
  if (_deadRunning > 0) {
    std::erase_if(_running, [](const auto& component) { return !component->IsAlive(); });
    _deadRunning = 0;
  }
}

void Scene::RunDestruction(double time) {
  std::vector<std::weak_ptr<GameObject>> atEnd = std::move(_destroyAtEnd);
  _destroyAtEnd.clear();
  for (const auto& weak : atEnd) {
    if (auto object = weak.lock()) DestroyNow(*object);
  }
  while (!_destroyLater.empty() && _destroyLater.top().due <= time + kTimeEpsilon) {
    auto weak = _destroyLater.top().object;
    _destroyLater.pop();
    if (auto object = weak.lock()) DestroyNow(*object);
  }
}

std::size_t Scene::LiveComponentCount() const {
  return static_cast<std::size_t>(std::count_if(
      _running.begin(), _running.end(), [](const auto& c) { return c->IsAlive(); }));
}

void Scene::ReportError(std::string_view where, const std::exception& error) {
  _runtime.GetLog().Write(std::string(where) + " failed: " + error.what());
}

}  // namespace engine
