/*
 * Creates rocks from randomly chosen templates and tracks them in a shared list. Generate appends
 * to it and ReleaseFarFrom prunes it; entering and exiting only wait a frame, and Tick does
 * nothing.
 */
#include "playfield/MeteoriteFactory.h"

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/runtime/Runtime.h"
#include "framework/PrefabPath.h"
#include "framework/SceneGenerator.h"

namespace Factory {

namespace {

using GameClient::PrefabPath;

const std::string& TemplateOfLook(int look) {
  static const std::array<const std::string*, 4> kLooks = {
      &PrefabPath::PREFAB_METEORITE_01, &PrefabPath::PREFAB_METEORITE_02,
      &PrefabPath::PREFAB_METEORITE_03, &PrefabPath::PREFAB_METEORITE_04};
  // The look must be 0 to 3; at() throws for anything else.
  return *kLooks.at(static_cast<std::size_t>(look));
}

}  // namespace

void MeteoriteFactory::DescribeFields(engine::FieldList& fields) {
  fields.AddReadOnly("InstantiateList", [this] { return InstantiateList->size(); });
}

engine::Routine MeteoriteFactory::OnEnter() {
  co_await engine::NextFrame{};
}

void MeteoriteFactory::Tick(float delta) {
  (void)delta;
}

engine::Routine MeteoriteFactory::OnExit() {
  co_await engine::NextFrame{};
}

void MeteoriteFactory::Generate(const glm::vec3& position) {
  const int look = GetRuntime().GetRandom().Range(0, 4);
  engine::GameObject& copy = GameClient::SceneGenerator::GeneratePrefab(TemplateOfLook(look));
  copy.GetTransform().SetPosition(position);
  InstantiateList->push_back(copy.AsRef());
}

void MeteoriteFactory::ReleaseFarFrom(const glm::vec3& centre, float distance) {
  engine::Scene& scene = GetRuntime().GetScene();
  // The predicate runs exactly once per entry, so each far rock is handed over for destruction
  // once. Entries already destroyed are just dropped.
  std::erase_if(*InstantiateList, [&](const engine::Ref<engine::GameObject>& entry) {
    engine::GameObject* meteorite = entry.Get();
    if (!meteorite) return true;
    if (glm::distance(meteorite->GetTransform().Position(), centre) < distance) return false;
    // The rock lives until the frame ends but leaves the list now, so counts made later this frame
    // no longer include it.
    scene.DestroyAtEndOfFrame(*meteorite);
    return true;
  });
}

}  // namespace Factory
