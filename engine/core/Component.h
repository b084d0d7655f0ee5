#pragma once
// A behaviour attached to a scene object.
//
// Lifecycle contract, in order:
//   OnCreate    runs inside AddComponent / template instantiation, once every component of
//               the instantiated tree exists and its fields are bound;
//   OnFirstRun  runs in the frame after creation, before the component's first OnFrame, once
//               its object is active;
//   OnFrame     runs once per frame while the component is alive and its object active;
//   OnDestroy   runs when the component is destroyed (with its object or alone).
// Routines and delayed calls started on a component end with it.
// An object used again (Scene::Reuse) goes round once more without being destroyed: OnReuse
// stands in for OnCreate, then OnFirstRun and OnFrame follow as for a new component.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  // Throw std::logic_error until the component is attached to an object.
  GameObject& GetGameObject() const;
  Transform& GetTransform() const;
  Runtime& GetRuntime() const;

  // Starts a routine on this component; its first step runs before this returns.
  RoutineHandle StartRoutine(Routine routine);
  // Ends every routine started here that has not ended, as destroying the component would (a
  // step under way finishes first); their waiters resume in the routine phase.
  void StopRoutines();
  // Calls `action` after `seconds` of game time, unless this component is destroyed first.
  void CallLater(float seconds, std::function<void()> action);

  // Public fields for templates and scene dumps.
  virtual void DescribeFields(FieldList& fields) { (void)fields; }

  // ---- Hooks ----
  virtual void OnCreate() {}
  virtual void OnFirstRun() {}
  virtual void OnFrame(float delta) { (void)delta; }
  // A component that never does anything in OnFrame may say so and stay out of the frame loop.
  virtual bool HasFrameCallback() const { return true; }
  virtual void OnDestroy() {}
  // Puts the component back as a new copy of its template would be, keeping its fields; runs
  // where OnCreate would (see Scene::Reuse). What it does not undo carries over.
  virtual void OnReuse() {}
  // Trigger contacts of the 2D physics, with the other object.
  virtual void OnTriggerBegin(GameObject& other) { (void)other; }
  virtual void OnTriggerStay(GameObject& other) { (void)other; }

 private:
  friend class ComponentIndex;
  friend class GameObject;
  friend class Scene;
  friend class Scheduler;

  static constexpr std::size_t kNotIndexed = static_cast<std::size_t>(-1);

  // Alive, first run done and its object active: read alone by the frame loop.
  bool _updates = false;
  // Kept for the component's whole life: a destroyed component held by a keep-alive handle
  // still reaches its (destroyed) object safely. The object drops its components when it is
  // destroyed, which breaks the cycle.
  std::shared_ptr<GameObject> _owner;
  // Routines started here and not ended; they are cancelled when this component is destroyed.
  std::vector<Routine::Handle> _routines;
  // Place in the frame loop: creation order, whenever the first run comes.
  std::uint64_t _creationSequence = 0;
  // Place in the scene's list of its type.
  std::size_t _indexSlot = kNotIndexed;
  bool _firstRunDone = false;
  // In the scene's frame loop: a reused component keeps its place there and never takes two.
  bool _inFrameLoop = false;
  bool _created = false;
  bool _destroyHookDone = false;
};

}  // namespace engine

#include "engine/core/FieldRefs.inl"
