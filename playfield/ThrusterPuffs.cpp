#include "playfield/ThrusterPuffs.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/SceneGenerator.h"

namespace Player {

namespace {

bool Finished(const engine::GameObject* puff, const engine::GameObject& owner) {
  // One moved elsewhere is no longer ours to take.
  return puff && !puff->ActiveSelf() && puff->GetTransform().Parent() == &owner.GetTransform();
}

}  // namespace

engine::GameObject& ThrusterPuffs::Show(engine::GameObject& owner, const glm::vec3& localPosition,
                                        const glm::vec3& localEulerDegrees, float lifetime) {
  engine::Scene& scene = owner.GetScene();
  engine::GameObject* puff = TakeFinished(owner);
  const bool reused = puff != nullptr;
  if (!reused) {
    puff = &GameClient::SceneGenerator::GeneratePrefab(_templatePath);
    // Just before the oldest: the list stays in the order the puffs were last shown.
    _puffs.insert(_puffs.begin() + static_cast<std::ptrdiff_t>(_oldest), puff->AsRef());
    _oldest = (_oldest + 1) % _puffs.size();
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
  // Every puff lives as long, so they finish in the order they were shown: the oldest is the
  // one to try, and the others only when it is not free.
  if (_puffs.empty() || !Finished(_puffs[_oldest].Get(), owner)) {
    DropDestroyed();
    const std::size_t count = _puffs.size();
    std::size_t tried = 0;
    while (tried < count && !Finished(_puffs[_oldest].Get(), owner)) {
      _oldest = (_oldest + 1) % count;
      ++tried;
    }
    if (tried == count) return nullptr;
  }
  engine::GameObject* puff = _puffs[_oldest].Get();
  _oldest = (_oldest + 1) % _puffs.size();
  return puff;
}

void ThrusterPuffs::DropDestroyed() {
  // The level cleared or the astronaut gone: their puffs went with them.
  std::size_t before = 0;
  for (std::size_t i = 0; i < _oldest && i < _puffs.size(); ++i) before += !_puffs[i];
  std::erase_if(_puffs, [](const engine::Ref<engine::GameObject>& puff) { return !puff; });
  _oldest -= before;
  if (_oldest >= _puffs.size()) _oldest = 0;
}

}  // namespace Player
