#pragma once
// Where a singleton of the game keeps its instance: in the runtime it lives in, so that runtimes
// built one after another (or nested, in tests) never see each other's instances. A stored
// instance that has been destroyed tests as absent.

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/runtime/Runtime.h"

namespace GameClient {

template <class T>
class InstanceSlot : public engine::Subsystem {
 public:
  void RunPhase(engine::FramePhase, engine::Runtime&) override {}
  engine::Ref<T> Instance;
};

template <class T>
engine::Ref<T>& InstanceIn(engine::Runtime& runtime) {
  InstanceSlot<T>* slot = runtime.Find<InstanceSlot<T>>();
  if (!slot) slot = &runtime.AddSubsystem<InstanceSlot<T>>({});
  return slot->Instance;
}

// The instance of the active runtime, or nullptr.
template <class T>
T* ActiveInstance() {
  engine::Runtime* runtime = engine::Runtime::Active();
  return runtime ? InstanceIn<T>(*runtime).Get() : nullptr;
}

// The instance of the active runtime, made on an object of its own when there is none.
template <class T>
T& InstanceOnObject(const std::string& objectName) {
  engine::Runtime* runtime = engine::Runtime::Active();
  if (!runtime) throw std::logic_error(objectName + " is needed, but no runtime is running");
  engine::Ref<T>& stored = InstanceIn<T>(*runtime);
  if (T* existing = stored.Get()) return *existing;
  T& made = runtime->GetScene().CreateObject(objectName).template AddComponent<T>();
  stored = engine::RefTo(made);
  return made;
}

}  // namespace GameClient
