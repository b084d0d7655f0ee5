#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

Component::~Component() {
  // Normally empty: destruction cancels routines. This covers a component freed without it.
  StopRoutines();
}

void Component::StopRoutines() {
  // Cancel takes each routine off the list.
  while (!_routines.empty()) _routines.back().promise().Driver->Cancel(_routines.back());
}

GameObject& Component::GetGameObject() const {
  if (!_owner) throw std::logic_error("the component is not attached to an object yet");
  return *_owner;
}

Transform& Component::GetTransform() const {
  return GetGameObject().GetTransform();
}

Runtime& Component::GetRuntime() const {
  return GetGameObject().GetScene().GetRuntime();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetGameObject().GetScene().GetScheduler().Start(std::move(routine), *this);
}

void Component::CallLater(float seconds, std::function<void()> action) {
  GetGameObject().GetScene().GetScheduler().CallLater(*this, seconds, std::move(action));
}

}  // namespace engine
