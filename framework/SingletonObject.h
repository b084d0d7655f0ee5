#pragma once
// Singletons of the game that make themselves on first use: a component on an object of its own,
// in the active runtime. A stored instance that has been destroyed (or whose runtime is gone)
// tests as absent and is made again.

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace GameClient {

template <class T>
T& InstanceOnObject(engine::Ref<T>& stored, const std::string& objectName) {
  if (T* existing = stored.Get()) return *existing;
  engine::Runtime* runtime = engine::Runtime::Active();
  if (!runtime) throw std::logic_error(objectName + " is needed, but no runtime is running");
  T& made = runtime->GetScene().CreateObject(objectName).template AddComponent<T>();
  stored = engine::RefTo(made);
  return made;
}

}  // namespace GameClient
