/*
 * Measures objects by their drawn meshes and pushes canisters out of rocks in the x-y plane. Each
 * live canister's distance from each live rock is compared with both DrawnRadius values plus the
 * gap, and a canister that is nearer is set at exactly that distance. Rocks stay put, and
 * canisters are not checked against one another.
 */
#include "playfield/RockClearance.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Factory {

float DrawnRadius(const engine::GameObject& object) {
  const glm::vec3 centre = object.GetTransform().Position();
  float radius = 0.0f;
  for (const engine::MeshRenderer* renderer :
       object.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Mesh* mesh = renderer->GetMesh();
    if (!mesh) continue;
    const engine::Transform& transform = renderer->GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    const float largest = std::max({scale.x, scale.y, scale.z});
    const glm::vec3 at =
        glm::vec3(transform.LocalToWorld() * glm::vec4(mesh->Bounds().Centre, 1.0f));
    // The mesh's own offset counts too: one centred 1 unit away, with radius 0.5 at scale 2,
    // reaches 1 + 0.5 * 2 = 2.
    radius = std::max(radius, glm::distance(at, centre) + mesh->Bounds().Radius * largest);
  }
  return radius;
}

void KeepCanistersClearOfRocks(const Item::OxygenList& canisters, const MeteoriteList& rocks) {
  for (const engine::Ref<Item::Oxygen>& entry : canisters) {
    Item::Oxygen* canister = entry.Get();
    if (!canister) continue;
    engine::Transform& transform = canister->GetTransform();
    const float own = DrawnRadius(canister->GetGameObject());
    // Twice over the rocks: a move out of one may land by another.
    for (int pass = 0; pass < 2; ++pass) {
      for (const engine::Ref<engine::GameObject>& rock : rocks) {
        if (!rock) continue;
        const glm::vec3 centre = rock->GetTransform().Position();
        // With a rock of 1.5 and a canister of 0.5, room is 2.4.
        const float room = DrawnRadius(*rock) + own + kCanisterRockGap;
        glm::vec3 away = transform.Position() - centre;
        away.z = 0.0f;
        const float apart = glm::length(away);
        if (apart >= room) continue;
        // Centres that coincide give no direction to divide out, so the canister goes straight up.
        const glm::vec3 direction = apart > 1e-4f ? away / apart : glm::vec3(0.0f, 1.0f, 0.0f);
        glm::vec3 out = centre + direction * room;
        out.z = transform.Position().z;
        transform.SetPosition(out);
      }
    }
  }
}

}  // namespace Factory
