/*
 * Copies the astronaut's mesh hierarchy as translucent children, then poses the ghost from a
 * recorded path. Follow moves only the root, and the copies go with it. A step without a pose
 * hides the whole object, and a later step with one shows it again.
 */
#include "playfield/Ghost.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"

namespace Player {

namespace {

void CopyMeshes(const engine::GameObject& from, engine::GameObject& to, engine::Scene& scene) {
  for (const auto& child : from.GetTransform().Children()) {
    // Colliders and effects have no look to copy.
    if (!child->GetComponentInChildren<engine::MeshRenderer>()) continue;
    const engine::Transform& source = child->GetTransform();
    // A child without a mesh of its own is still copied when one lies deeper, because its local
    // placement is needed for the deeper copies to land right.
    engine::GameObject& copy = scene.CreateObject(child->Name(), &to);
    engine::Transform& placed = copy.GetTransform();
    placed.SetLocalPosition(source.LocalPosition());
    placed.SetLocalRotation(source.LocalRotation());
    placed.SetLocalScale(source.LocalScale());
    if (const auto* mesh = child->GetComponent<engine::MeshRenderer>()) {
      auto& look = copy.AddComponent<engine::MeshRenderer>();
      look.SetShape(mesh->Shape());
      // Paler and glowing a little blue, so it reads as a ghost and not a second astronaut.
      look.Color = glm::vec4(glm::mix(glm::vec3(mesh->Color), Ghost::TINT, 0.5f), Ghost::ALPHA);
      look.Emissive = mesh->Emissive + Ghost::GLOW;
      look.Blend = engine::BlendMode::Translucent;
      look.DepthBias = mesh->DepthBias;
    }
    CopyMeshes(*child, copy, scene);
  }
}

}  // namespace

void Ghost::CopyLook(const engine::GameObject& astronaut) {
  CopyMeshes(astronaut, GetGameObject(), GetRuntime().GetScene());
}

void Ghost::Follow(std::uint64_t step) {
  const std::optional<GameClient::GhostPose> pose = _path.At(step);
  engine::GameObject& ghost = GetGameObject();
  ghost.SetActive(pose.has_value());
  if (!pose) return;
  engine::Transform& transform = ghost.GetTransform();
  // The path gives only x and y, so the ghost keeps its own depth.
  transform.SetPosition({pose->Position, transform.Position().z});
  // Heading is in radians about z: 1.57 is about a quarter turn counter-clockwise.
  transform.SetRotation(glm::angleAxis(pose->Heading, glm::vec3(0.0f, 0.0f, 1.0f)));
}

void Ghost::DescribeFields(engine::FieldList& fields) {
  fields.AddReadOnly("Seed", [this] { return _path.Seed; });
  fields.AddReadOnly("Samples", [this] { return _path.Samples.size(); });
}

}  // namespace Player
