/*
 * Spawns oxygen canisters from a prefab and keeps references to them in a list until they are
 * touched or left too far behind. Each canister gets a running number when it is made, and the
 * collision event finds its entry again by that number. The listener exists only between entering
 * and leaving play, so a touch outside that span removes nothing here.
 */
#include "playfield/AirFactory.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Runtime.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/PrefabPath.h"
#include "framework/SceneGenerator.h"

namespace Factory {

using GameClient::EventInfo;
using GameClient::EventManager;

void AirFactory::DescribeFields(engine::FieldList& fields) {
  fields.AddReadOnly("InstantiateList", [this] {
    nlohmann::json numbers = nlohmann::json::array();
    for (const engine::Ref<Item::Oxygen>& canister : *InstantiateList) {
      // A canister destroyed elsewhere leaves an empty reference, so fewer numbers than entries
      // may show.
      if (const Item::Oxygen* live = canister.Get()) numbers.push_back(live->Idx);
    }
    return numbers;
  });
}

engine::Routine AirFactory::OnEnter() {
  EventManager::Instance().AddEvent(
      EventInfo::COLLIDE_AIRPOTION,
      GameClient::Callback<Item::Oxygen>::Of(*this, &AirFactory::EventCollideAirPotion));
  co_await engine::NextFrame{};
}

void AirFactory::Tick(float delta) {
  (void)delta;
}

engine::Routine AirFactory::OnExit() {
  // Drops every listener of this name, not just the one added on entering.
  EventManager::Instance().ClearEvent(EventInfo::COLLIDE_AIRPOTION);
  co_await engine::NextFrame{};
}

void AirFactory::Generate(const glm::vec3& position) {
  const std::string& path = GameClient::PrefabPath::PREFAB_AIRPOTION;
  engine::GameObject& copy = GameClient::SceneGenerator::GeneratePrefab(path);
  copy.GetTransform().SetPosition(position);
  Item::Oxygen* canister = copy.GetComponent<Item::Oxygen>();
  // Checked before numbering, so a refused prefab changes neither the list nor the next number.
  if (!canister) throw engine::TemplateError(path + ": the root object carries no Item.Oxygen");
  canister->Idx = _genIdx;
  InstantiateList->push_back(engine::RefTo(*canister));
  ++_genIdx;
}

void AirFactory::ReleaseFarFrom(const glm::vec3& centre, float distance) {
  engine::Scene& scene = GetRuntime().GetScene();
  std::erase_if(*InstantiateList, [&](const engine::Ref<Item::Oxygen>& entry) {
    Item::Oxygen* canister = entry.Get();
    if (!canister) return true;
    // The bound itself counts as far: with distance 50, a canister at 50 goes and one at 49.9
    // stays.
    if (glm::distance(canister->GetTransform().Position(), centre) < distance) return false;
    scene.DestroyAtEndOfFrame(canister->GetGameObject());
    return true;
  });
}

void AirFactory::EventCollideAirPotion(const Item::Oxygen& target) {
  Item::OxygenList& list = *InstantiateList;
  // The last entry with the number wins; the whole list is scanned.
  std::ptrdiff_t found = -1;
  for (std::size_t index = 0; index < list.size(); ++index) {
    const Item::Oxygen* canister = list[index].Get();
    if (canister && canister->Idx == target.Idx) found = static_cast<std::ptrdiff_t>(index);
  }
  if (found < 0) return;
  // Must precede the erase: with numbers 4, 5, 6 and target 5, index 1 would afterwards mean
  // canister 6.
  GetRuntime().GetScene().DestroyAtEndOfFrame(list[found]->GetGameObject());
  list.erase(list.begin() + found);
}

}  // namespace Factory
