/*
 * Keeps the object tree and takes components through their life: registration, creation hook,
 * first run, per-frame calls and destruction. A registered component waits in `_pendingFirstRun`
 * until RunFirstRuns finds its object active, then joins `_running` if it has a frame callback,
 * and RunFrameCallbacks walks that list. Destruction marks the whole subtree dead first, then runs
 * hooks, then unlinks and releases. Dead components stay in `_running` until the frame loop has
 * finished its walk. Hooks may call back into the scene, so lists are copied, moved out or
 * compacted later rather than changed under a running loop.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FatalError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Slack for comparing summed game time with a due time: an entry due at 12.0000004 still runs when
// the clock reads 12.0, not a frame later.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scene::~Scene() {
  // Done in the destructor's body because the hooks still need the lists, index and log, which go
  // after it.
  DestroyAll();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  // Checked before anything is linked, so a refused call leaves the tree unchanged.
  if (parent && !parent->IsAlive())
    throw std::invalid_argument("\"" + name + "\" cannot be made under \"" + parent->Name() +
                                "\", which is destroyed");
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& result = *object;
  if (parent) {
    // The parent link is a plain pointer; ownership runs downwards through `_children`. Moving the
    // handle does not move the object, so `result` stays valid.
    result._transform._parent = &parent->_transform;
    parent->_transform._children.push_back(std::move(object));
    result.UpdateActiveInHierarchy(parent->ActiveInHierarchy());
  } else {
    _roots.push_back(std::move(object));
  }
  return result;
}

// ---- Finding ----

GameObject* Scene::Find(std::string_view name) const {
  // A root is tested before its descendants, and its whole subtree before the next root, so the
  // first match in depth-first order wins among duplicate names.
  for (const auto& root : _roots) {
    if (root->Name() == name) return root.get();
    if (GameObject* found = root->FindDescendant(name)) return found;
  }
  return nullptr;
}

GameObject* Scene::FindPath(std::string_view path) const {
  // "A/B/C" splits into root name "A" and remainder "B/C". Without a slash the whole path is the
  // root's name.
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : _roots) {
    if (root->Name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // Root names may repeat: when the rest of the path is not under this root, the next one of the
    // same name is tried.
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  GameObject* result = nullptr;
  for (const auto& root : _roots) {
    root->VisitDepthFirst([&](const GameObject& object) {
      // The visit runs on through this root after a match, so the test of `result` keeps the first
      // one.
      if (!result && object.CompareTag(tag)) result = const_cast<GameObject*>(&object);
    });
    if (result) break;
  }
  return result;
}

// ---- Registration and hierarchy ----

void Scene::Register(const std::shared_ptr<Component>& component, bool runCreationHook) {
  // Numbers grow with each registration; AddToFrameLoop sorts by them.
  component->_creationSequence = ++_componentSequence;
  if (!component->_owner->IsAlive()) {
    // Added to a dying object (from its destroy hooks): it is born destroyed and never runs.
    component->Object::MarkDestroyed();
    component->_destroyHookDone = true;
    return;
  }
  // Queued before the creation hook runs, so components which that hook adds line up behind this
  // one.
  _pendingFirstRun.push_back(component);
  _index.Add(*component);
  if (runCreationHook) RunCreationHook(*component);
}

void Scene::RunCreationHook(Component& component) {
  if (component._created) return;
  // Set before the call, so a hook that throws or leads back here is not run a second time.
  component._created = true;
  try {
    component.OnCreate();
  } catch (const FatalError&) {
    // FatalError leaves the scene; other standard exceptions are logged and the remaining
    // components still get their turn.
    throw;
  } catch (const std::exception& e) {
    ReportError("OnCreate", e);
  }
}

void Scene::Reparent(GameObject& object, GameObject* newParent) {
  std::shared_ptr<GameObject> owned = Detach(object);
  if (!owned) return;
  if (newParent) {
    object._transform._parent = &newParent->_transform;
    newParent->_transform._children.push_back(std::move(owned));
  } else {
    _roots.push_back(std::move(owned));
  }
  // A root has no parent to hide it, so a null `newParent` counts as active.
  object.UpdateActiveInHierarchy(!newParent || newParent->ActiveInHierarchy());
}

// Hands the tree's owning handle to the caller; if that was the last one, dropping the result
// frees the object.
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
  // Detach's result is dropped below, so without this handle the object could be freed before
  // Release uses it.
  std::shared_ptr<GameObject> keep =
      std::static_pointer_cast<GameObject>(object.shared_from_this());
  // Everything tests as destroyed before any hook runs, so hooks never see half a tree.
  MarkDestroyed(object);
  // Hooks run while the object is still linked to its parent and children; unlinking comes after.
  RunDestroyHooks(object);
  Detach(object);
  Release(object);
}

void Scene::DestroyNow(Component& component) {
  if (!component.IsAlive()) return;
  std::shared_ptr<Component> keep =
      std::static_pointer_cast<Component>(component.shared_from_this());
  CancelAndMark(component);
  RunDestroyHook(component);
  if (!component._owner) return;
  auto& list = component._owner->_components;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
}

void Scene::RunDestroyHook(Component& component) {
  if (component._destroyHookDone) return;
  component._destroyHookDone = true;
  // A component whose creation hook never ran (a failed template) has nothing to undo.
  if (!component._created) return;
  try {
    component.OnDestroy();
  } catch (const FatalError&) {
    throw;
  } catch (const std::exception& e) {
    ReportError("OnDestroy", e);
  }
}

void Scene::MarkDestroyed(GameObject& object) {
  object.Object::MarkDestroyed();
  // Components destroyed earlier are skipped inside CancelAndMark, so nothing is cancelled twice.
  for (const auto& component : object._components) CancelAndMark(*component);
  for (const auto& child : object._transform._children) MarkDestroyed(*child);
}

void Scene::CancelAndMark(Component& component) {
  if (!component.IsAlive()) return;
  component.Object::MarkDestroyed();
  component._updates = false;
  if (component._owner) component._owner->ForgetFoundComponents();
  _index.Remove(component);
  // Counts components outside `_running` too; it serves just as a sign that compaction is due.
  ++_deadRunning;
  // Comes after the marking: Scheduler::Start refuses a dead owner, so no new routine can begin on
  // it meanwhile.
  component.StopRoutines();
}

void Scene::RunDestroyHooks(GameObject& object) {
  // Walks copies because a hook may change these lists. An object's own components come before its
  // children's.
  for (const auto& component : std::vector(object._components)) RunDestroyHook(*component);
  for (const auto& child : std::vector(object._transform._children)) RunDestroyHooks(*child);
}

void Scene::Release(GameObject& object) {
  std::vector<std::shared_ptr<GameObject>> children = std::move(object._transform._children);
  object._transform._children.clear();
  for (const auto& child : children) {
    // A child may outlive this call through a handle held elsewhere; its plain parent pointer must
    // not dangle.
    child->_transform._parent = nullptr;
    Release(*child);
  }
  object._components.clear();
  object.ForgetFoundComponents();
}

void Scene::DestroyAtEndOfFrame(GameObject& object) {
  if (!object.IsAlive()) return;
  // Queuing an object twice does no harm: by the second entry it is gone or DestroyNow returns at
  // once.
  _destroyAtEnd.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
}

void Scene::DestroyAfter(GameObject& object, float seconds) {
  if (!object.IsAlive()) return;
  // At game time 10, a delay of 2 gives a due time of 12. The sequence number keeps entries with
  // equal due times in call order.
  _destroyLater.push({_time.Time + seconds, ++_sequence,
                      std::static_pointer_cast<GameObject>(object.shared_from_this()), false});
}

void Scene::HideAfter(GameObject& object, float seconds) {
  if (!object.IsAlive()) return;
  _destroyLater.push({_time.Time + seconds, ++_sequence,
                      std::static_pointer_cast<GameObject>(object.shared_from_this()), true});
}

void Scene::UnloadObjects() {
  // A copy, since DestroyNow takes the root out of `_roots`.
  for (const auto& root : std::vector(_roots)) {
    if (!root->KeepsAcrossScenes()) DestroyNow(*root);
  }
}

void Scene::DestroyAll() {
  // The frame lists keep their entries: this may run inside the frame loop, which still holds
  // them; dead entries are dropped by the next frame.
  while (!_roots.empty()) {
    std::shared_ptr<GameObject> root = _roots.back();
    DestroyNow(*root);
    // Needed when the root was already marked dead, as when one of its destroy hooks leads here:
    // DestroyNow then returns at once, and without this pop the loop would not end.
    if (!_roots.empty() && _roots.back() == root) _roots.pop_back();
  }
}

// ---- Reuse ----

void Scene::Reuse(GameObject& object) {
  if (!object.IsAlive()) return;
  // Queued before showing, which also switches off OnFrame until the new first run.
  QueueFirstRunAgain(object);
  object.SetActive(true);
  RunReuseHooks(object);
}

void Scene::QueueFirstRunAgain(GameObject& object) {
  for (const auto& component : object._components) {
    // Not created: left by a failed template; it never runs.
    if (!component->IsAlive() || !component->_created) continue;
    component->_updates = false;
    // Not run yet: it is in the queue already.
    if (!component->_firstRunDone) continue;
    component->_firstRunDone = false;
    _pendingFirstRun.push_back(component);
  }
  for (const auto& child : object._transform._children) QueueFirstRunAgain(*child);
}

void Scene::RunReuseHooks(GameObject& object) {
  // Copies: a hook may add components or children, whose creation hooks have run already.
  for (const auto& component : std::vector(object._components)) {
    if (!component->IsAlive() || !component->_created) continue;
    try {
      component->OnReuse();
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& e) {
      ReportError("OnReuse", e);
    }
  }
  for (const auto& child : std::vector(object._transform._children)) RunReuseHooks(*child);
}

// ---- Frame phases ----

void Scene::RunFirstRuns() {
  // Takes the queue away, so a component registered by a hook below lands in the emptied member
  // and waits for the next call.
  std::vector<std::shared_ptr<Component>> pending = std::move(_pendingFirstRun);
  _pendingFirstRun.clear();
  std::vector<std::shared_ptr<Component>> stillWaiting;
  for (const auto& component : pending) {
    // Not created: attached by a template that failed before its hooks ran; it never runs.
    if (!component->IsAlive() || !component->_created) continue;
    if (!component->_owner->ActiveInHierarchy()) {
      stillWaiting.push_back(component);
      continue;
    }
    // The flags are set before the hook, so a component whose OnFirstRun throws an ordinary error
    // still gets OnFrame, and one reused from within its hook is queued again.
    component->_firstRunDone = true;
    component->_updates = true;
    AddToFrameLoop(component);
    try {
      component->OnFirstRun();
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& e) {
      ReportError("OnFirstRun", e);
    }
  }
  // Hidden ones go back in front: with A and C still waiting and D added meanwhile, the queue
  // becomes A, C, D.
  _pendingFirstRun.insert(_pendingFirstRun.begin(), stillWaiting.begin(), stillWaiting.end());
}

void Scene::AddToFrameLoop(const std::shared_ptr<Component>& component) {
  if (component->_inFrameLoop || !component->HasFrameCallback()) return;
  component->_inFrameLoop = true;
  const auto earlier = [](const std::shared_ptr<Component>& a,
                          const std::shared_ptr<Component>& b) {
    return a->_creationSequence < b->_creationSequence;
  };
  // Usually the newest component comes last and is appended. Otherwise a binary search finds its
  // place: 3 joining 1, 2, 5 goes before 5.
  if (_running.empty() || earlier(_running.back(), component)) {
    _running.push_back(component);
  } else {
    // Shown late: it still takes its place in creation order.
    _running.insert(std::upper_bound(_running.begin(), _running.end(), component, earlier),
                    component);
  }
}

void Scene::RunFrameCallbacks(float delta) {
  // Components that start running during this loop wait for the next frame's first-run phase.
  const std::size_t count = _running.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *_running[i];
    // False for a component destroyed or sent back for a first run earlier in this same loop.
    if (!component._updates) continue;
    try {
      component.OnFrame(delta);
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& e) {
      ReportError("OnFrame", e);
    }
  }
  // Compaction waits until the walk is over, since erasing during it would shift the indexes. It
  // keeps the creation order.
  if (_deadRunning > 0) {
    std::erase_if(_running, [](const auto& component) { return !component->IsAlive(); });
    _deadRunning = 0;
  }
}

void Scene::RunDestruction(double time) {
  // Hooks run here may destroy more at the end of this frame; that happens in this phase too.
  while (!_destroyAtEnd.empty()) {
    std::vector<std::weak_ptr<GameObject>> atEnd = std::move(_destroyAtEnd);
    _destroyAtEnd.clear();
    for (const auto& weak : atEnd) {
      if (auto object = weak.lock()) DestroyNow(*object);
    }
  }
  while (!_destroyLater.empty() && _destroyLater.top().due <= time + kTimeEpsilon) {
    // Copied out before the pop, which ends the life of the top entry; the hooks below may also
    // push new ones.
    auto weak = _destroyLater.top().object;
    const bool hide = _destroyLater.top().hide;
    _destroyLater.pop();
    auto object = weak.lock();
    if (!object || !object->IsAlive()) continue;
    if (hide) {
      object->SetActive(false);
    } else {
      DestroyNow(*object);
    }
  }
}

std::size_t Scene::LiveComponentCount() const {
  // Reads the frame loop's list, so components without a frame callback or still awaiting their
  // first run are not counted.
  return static_cast<std::size_t>(
      std::count_if(_running.begin(), _running.end(), [](const auto& c) { return c->IsAlive(); }));
}

void Scene::ReportError(std::string_view where, const std::exception& error) {
  _log.Write(std::string(where) + " failed: " + error.what());
}

}  // namespace engine
