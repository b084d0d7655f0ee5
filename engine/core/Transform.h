#pragma once
// Position, rotation and scale of a scene object, its parent and its ordered children.
// World: left-handed, x right, y up, z away from the viewer. Euler angles are degrees,
// applied z first, then x, then y.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return _owner; }
  bool IsAlive() const;

  // ---- Local space ----
  const glm::vec3& LocalPosition() const { return _localPosition; }
  const glm::quat& LocalRotation() const { return _localRotation; }
  const glm::vec3& LocalScale() const { return _localScale; }
  glm::vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
  void SetLocalPosition(const glm::vec3& position);
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalScale(const glm::vec3& scale);
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  // ---- World space ----
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // The scales of this object and its parents multiplied (exact without rotated, skewing parents).
  glm::vec3 LossyScale() const;
  glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  // Built again only after a write to this transform or one above it.
  const glm::mat4& LocalToWorld() const;
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

  // Turns +z toward the target with `up` as up.
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
  void Translate(const glm::vec3& delta, Space space = Space::Self);

  // ---- Hierarchy ----
  Transform* Parent() const { return _parent; }
  // Moves this object under `parent` (nullptr: the scene root), keeping its world pose
  // when `keepWorld` is true.
  void SetParent(Transform* parent, bool keepWorld = true);
  std::size_t ChildCount() const { return _children.size(); }
  Transform& Child(std::size_t index) const;
  const std::vector<std::shared_ptr<GameObject>>& Children() const { return _children; }
  bool IsChildOf(const Transform& ancestor) const;

  // Grows on every write, so a physics body can tell that its transform was moved by code.
  std::uint64_t ChangeStamp() const { return _changeStamp; }

 private:
  friend class GameObject;
  friend class Scene;

  void Touch() { ++_changeStamp; }
  const glm::mat4& WorldToLocalOfParent() const;

  GameObject& _owner;
  // The parent and the local position first: lists of objects read just these two every frame.
  Transform* _parent = nullptr;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  // Parents own their children; the scene owns the roots.
  std::vector<std::shared_ptr<GameObject>> _children;
  std::uint64_t _changeStamp = 0;
  // The world matrix as last built, and what it was built from: this transform's change stamp and
  // the parent's matrix (its revision grows with each build). Its inverse is made when first
  // asked for after a build.
  struct WorldCache {
    glm::mat4 Matrix{1.0f};
    glm::mat4 Inverse{1.0f};
    const Transform* Parent = nullptr;
    std::uint64_t Stamp = 0;
    std::uint64_t ParentRevision = 0;
    std::uint64_t Revision = 0;  // 0: never built
    std::uint64_t InverseRevision = 0;
  };
  mutable WorldCache _world;
};

}  // namespace engine
