/*
 * Builds tween targets whose functions read and write a transform in local or world space. Each
 * function holds its own copy of the Ref, so a target does not depend on the reference passed in.
 */
#include "engine/tween/TransformTargets.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

std::function<bool()> AliveWhile(const Ref<Transform>& transform, Component* owner) {
  // Without an owner, the transform alone decides; with one, losing either ends the target's life.
  if (!owner) return [transform] { return static_cast<bool>(transform); };
  const Ref<Component> ownerRef = RefTo(*owner);
  return [transform, ownerRef] { return transform && ownerRef; };
}

}  // namespace

TweenTarget LocalTarget(Transform& transform, Component* owner) {
  // The getters and setters below use the Ref without testing it, so the alive function must have
  // returned true before they are called.
  const Ref<Transform> ref = transform.GetGameObject().TransformRef();
  return {AliveWhile(ref, owner), [ref] { return ref->LocalPosition(); },
          [ref](const glm::vec3& p) { ref->SetLocalPosition(p); },
          [ref] { return ref->LocalRotation(); },
          [ref](const glm::quat& q) { ref->SetLocalRotation(q); }};
}

TweenTarget WorldTarget(Transform& transform, Component* owner) {
  const Ref<Transform> ref = transform.GetGameObject().TransformRef();
  return {AliveWhile(ref, owner), [ref] { return ref->Position(); },
          [ref](const glm::vec3& p) { ref->SetPosition(p); }, [ref] { return ref->Rotation(); },
          [ref](const glm::quat& q) { ref->SetRotation(q); }};
}

}  // namespace engine
