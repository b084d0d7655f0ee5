#include "playfield/ThrusterPuffs.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/SceneGenerator.h"

namespace Player {

engine::GameObject& ThrusterPuffs::Show(engine::GameObject& owner, const glm::vec3& localPosition,
                                        const glm::vec3& localEulerDegrees, float lifetime) {
  engine::Scene& scene = owner.GetScene();
  engine::GameObject* puff = TakeFinished(owner);
  const bool reused = puff != nullptr;
  if (!reused) {
    puff = &GameClient::SceneGenerator::GeneratePrefab(_templatePath);
    _puffs.push_back(puff->AsRef());
  }
  engine::Transform& transform = puff->GetTransform();
  transform.SetParent(&owner.GetTransform());
  transform.SetLocalPosition(localPosition);
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  transform.SetLocalEulerAngles(localEulerDegrees);
  // Placed first: a reused puff plays its sound and queues its burst as a new one would.
  if (reused) scene.Reuse(*puff);
  scene.HideAfter(*puff, lifetime);
  return *puff;
}

engine::GameObject* ThrusterPuffs::TakeFinished(const engine::GameObject& owner) {
  // Destroyed puffs (the level cleared, the astronaut gone) drop out here.
  std::erase_if(_puffs, [](const engine::Ref<engine::GameObject>& puff) { return !puff; });
  for (const engine::Ref<engine::GameObject>& entry : _puffs) {
    engine::GameObject* puff = entry.Get();
    const engine::Transform* parent = puff->GetTransform().Parent();
    // One moved elsewhere is no longer ours to take.
    if (!puff->ActiveSelf() && parent == &owner.GetTransform()) return puff;
  }
  return nullptr;
}

}  // namespace Player
