#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

Runtime& Component::GetRuntime() const { return _owner->GetScene().GetRuntime(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetRuntime().GetScheduler().Start(std::move(routine), *this);
}

void Component::CallLater(float seconds, std::function<void()> action) {
  GetRuntime().GetScheduler().CallLater(*this, seconds, std::move(action));
}

}  // namespace engine
