#pragma once
// The scene graph: owns every scene object (roots here, children in their parents), keeps the
// components in creation order for the frame loop, and carries out destruction.

#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"

namespace engine {

class Log;
class Runtime;
class Scheduler;
struct FrameTime;

class Scene {
 public:
  // `runtime` is the one that owns the scene, handed back to components; the scene itself uses
  // only its clock, log and scheduler.
  Scene(Runtime& runtime, const FrameTime& time, Log& log, Scheduler& scheduler)
      : _runtime(runtime), _time(time), _log(log), _scheduler(scheduler) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Runtime& GetRuntime() const { return _runtime; }
  Scheduler& GetScheduler() const { return _scheduler; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::shared_ptr<GameObject>>& Roots() const { return _roots; }

  // ---- Finding (depth first over the roots, inactive objects included) ----
  GameObject* Find(std::string_view name) const;
  // "Root/Child/Grandchild" from the scene's roots.
  GameObject* FindPath(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const;
  template <class T>
  std::vector<T*> FindComponents() const;
  // Every live component of exactly type T (derived types not included), in the order they were
  // added, hidden objects' included; from an index, without walking the scene. One destroyed
  // during the visit is skipped from then on; one added is not visited.
  template <class T, class Visit>
  void ForEachOfType(Visit&& visit) const;

  // ---- Destruction ----
  // At once: the object, its children and components are detached, disabled and released.
  // A destroyed object takes no new children; a component added to it is born destroyed.
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  // In the last phase of this frame.
  void DestroyAtEndOfFrame(GameObject& object);
  // In the last phase of the first frame whose game time is `seconds` later than now.
  void DestroyAfter(GameObject& object, float seconds);
  // As DestroyAfter, but the object is hidden instead of destroyed, to be used again (Reuse).
  // Showing it again before then does not cancel it.
  void HideAfter(GameObject& object, float seconds);
  // A new scene: every root that does not keep across scenes is destroyed.
  void UnloadObjects();
  void DestroyAll();

  // Runs a component's creation hook once (templates call it after binding all fields).
  void RunCreationHook(Component& component);

  // ---- Reuse ----
  // Brings a finished object back into play in place of building a new copy of it: cheaper,
  // and seen from outside the same as a copy made at this point. In order:
  //   1. every component of the object and its children, depth first in the order a template
  //      adds them, is queued for its first run behind what is queued already, exactly as a
  //      component created now would be; one still waiting for its first run keeps its place
  //      and is not queued twice;
  //   2. the object is shown;
  //   3. OnReuse runs on each in the same order, where a new copy's OnCreate would run.
  // Then, as for a new component: no OnFrame before its first run (even when this is called
  // from inside the frame loop), OnFirstRun in the next first-run phase once the object is
  // active, then OnFrame each frame. A reused component keeps its place in the frame loop
  // (creation order) and is never in it twice. One destroyed before its first run never runs
  // again. Fields, routines and delayed calls are left to OnReuse. A destroyed object is left
  // alone.
  void Reuse(GameObject& object);

  // ---- Frame phases (called by the runtime) ----
  void RunFirstRuns();
  void RunFrameCallbacks(float delta);
  void RunDestruction(double time);

  // Live components in creation order (for subsystems that visit them).
  std::size_t LiveComponentCount() const;

 private:
  friend class GameObject;
  friend class Transform;

  void Register(const std::shared_ptr<Component>& component, bool runCreationHook);
  void Reparent(GameObject& object, GameObject* newParent);
  std::shared_ptr<GameObject> Detach(GameObject& object);
  void MarkDestroyed(GameObject& object);
  void RunDestroyHooks(GameObject& object);
  void RunDestroyHook(Component& component);
  void QueueFirstRunAgain(GameObject& object);
  void RunReuseHooks(GameObject& object);
  void AddToFrameLoop(const std::shared_ptr<Component>& component);
  void Release(GameObject& object);
  void CancelAndMark(Component& component);
  void ReportError(std::string_view where, const std::exception& error);

  struct Delayed {
    double due;
    std::uint64_t sequence;
    std::weak_ptr<GameObject> object;
    bool hide;
    bool operator>(const Delayed& other) const {
      return due != other.due ? due > other.due : sequence > other.sequence;
    }
  };

  Runtime& _runtime;
  const FrameTime& _time;
  Log& _log;
  Scheduler& _scheduler;
  std::vector<std::shared_ptr<GameObject>> _roots;
  std::vector<std::shared_ptr<Component>> _pendingFirstRun;
  // Strong handles: a component destroyed during the frame loop stays valid until compaction.
  std::vector<std::shared_ptr<Component>> _running;
  std::size_t _deadRunning = 0;
  std::vector<std::weak_ptr<GameObject>> _destroyAtEnd;
  std::priority_queue<Delayed, std::vector<Delayed>, std::greater<>> _destroyLater;
  std::uint64_t _sequence = 0;
  std::uint64_t _componentSequence = 0;
  // Kept up to date by registration and destruction; reading it may close its gaps.
  mutable ComponentIndex _index;
};

template <class T>
T* Scene::FindComponent() const {
  for (const auto& root : _roots) {
    if (T* found = root->GetComponentInChildren<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents() const {
  std::vector<T*> result;
  for (const auto& root : _roots) {
    for (T* found : root->GetComponentsInChildren<T>()) result.push_back(found);
  }
  return result;
}

template <class T, class Visit>
void Scene::ForEachOfType(Visit&& visit) const {
  const std::vector<Component*>& list = _index.Of(std::type_index(typeid(T)));
  ComponentIndex::Visiting holding(_index);
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (Component* component = list[i]) visit(static_cast<T&>(*component));
  }
}

}  // namespace engine
