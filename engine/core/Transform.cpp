/*
 * Keeps a local pose per object and derives world values by walking up the parents. Setters store
 * local values and raise the change stamp; world setters first convert through the parent.
 * LocalToWorld rebuilds its cached matrix when that stamp, the parent or the parent's matrix
 * revision differs. Reparenting goes through the scene and can then restore the world pose.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  // Inverse of q = qy * qx * qz; angles in [0, 360).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push the value just past 1, where asin would give NaN.
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // Near x = ±90 degrees, y and z turn about the same axis, so z becomes 0 and y takes the whole
  // turn.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float radians) {
    float deg = glm::degrees(radians);
    deg = std::fmod(deg, 360.0f);
    if (deg < 0.0f) deg += 360.0f;
    // Rounding noise must not read as a full turn: -0.0001 wraps to 359.9999, then becomes 0.
    if (deg >= 359.9995f) deg = 0.0f;
    return deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

bool Transform::IsAlive() const {
  return _owner.IsAlive();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  _localPosition = position;
  Touch();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  // Unit length keeps scale out of the matrix built from this rotation.
  _localRotation = glm::normalize(rotation);
  Touch();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  _localScale = scale;
  Touch();
}

const glm::mat4& Transform::LocalToWorld() const {
  // Asking the parent first refreshes the whole chain above, so the revision read next is current.
  const glm::mat4* parentMatrix = _parent ? &_parent->LocalToWorld() : nullptr;
  const std::uint64_t parentRevision = _parent ? _parent->_world.Revision : 0;
  WorldCache& cache = _world;
  // The parent pointer is compared too, as two parents may have equal revision numbers.
  if (cache.Revision != 0 && cache.Stamp == _changeStamp && cache.Parent == _parent &&
      cache.ParentRevision == parentRevision)
    return cache.Matrix;
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                          glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
  cache.Matrix = parentMatrix ? *parentMatrix * local : local;
  cache.Parent = _parent;
  cache.Stamp = _changeStamp;
  cache.ParentRevision = parentRevision;
  ++cache.Revision;
  return cache.Matrix;
}

// Needs a parent. The inverse lives in the parent's cache, so siblings share one inversion;
// LocalToWorld runs first because it may raise the revision compared below.
const glm::mat4& Transform::WorldToLocalOfParent() const {
  const glm::mat4& parentMatrix = _parent->LocalToWorld();
  WorldCache& cache = _parent->_world;
  if (cache.InverseRevision != cache.Revision) {
    cache.Inverse = glm::inverse(parentMatrix);
    cache.InverseRevision = cache.Revision;
  }
  return cache.Inverse;
}

glm::vec3 Transform::Position() const {
  if (!_parent) return _localPosition;
  return glm::vec3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.0f));
}

glm::vec3 Transform::LossyScale() const {
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::quat Transform::Rotation() const {
  return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetPosition(const glm::vec3& position) {
  if (!_parent) {
    SetLocalPosition(position);
    return;
  }
  SetLocalPosition(glm::vec3(WorldToLocalOfParent() * glm::vec4(position, 1.0f)));
}

void Transform::SetRotation(const glm::quat& rotation) {
  SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 toTarget = target - Position();
  if (glm::length(toTarget) < 1e-6f) return;
  const glm::vec3 forward = glm::normalize(toTarget);
  glm::vec3 right = glm::cross(up, forward);
  // With `up` (0, 1, 0) and a target straight above, the cross product vanishes; z then gives
  // right (-1, 0, 0) and trueUp (0, 0, 1). The x axis serves when forward lies along z as well.
  if (glm::length(right) < 1e-6f) {
    // Looking straight along `up`: any right angle to it will do.
    right = glm::cross(glm::vec3(0, 0, 1), forward);
    if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);
  }
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(forward, right);
  SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  if (space == Space::Self) {
    // The step follows this object's rotation but ignores its scale.
    SetLocalPosition(_localPosition + _localRotation * delta);
  } else {
    SetPosition(Position() + delta);
  }
}

Transform& Transform::Child(std::size_t index) const {
  if (index >= _children.size()) throw std::out_of_range("child index out of range");
  return _children[index]->GetTransform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = _parent; t; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == _parent || !IsAlive()) return;
  if (parent && !parent->IsAlive())
    throw std::invalid_argument("a transform cannot move under a destroyed object");
  // A cycle would make every walk up the parents endless.
  if (parent && (parent == this || parent->IsChildOf(*this)))
    throw std::invalid_argument("a transform cannot become a child of itself or its descendant");
  // Read before Reparent, since these values depend on the old parent chain.
  const glm::vec3 worldPosition = Position();
  const glm::quat worldRotation = Rotation();
  const glm::vec3 worldScale = LossyScale();
  _owner.GetScene().Reparent(_owner, parent ? &parent->GetGameObject() : nullptr);
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
    // World scale 2 under a parent of scale 4 becomes local 0.5. With a zero on any axis the local
    // scale stays as it was.
    if (parentScale.x != 0.0f && parentScale.y != 0.0f && parentScale.z != 0.0f)
      SetLocalScale(worldScale / parentScale);
  }
  // Without `keepWorld` no setter has run, yet the world pose may have changed.
  Touch();
}

}  // namespace engine
