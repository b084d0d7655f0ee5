/*
 * Turns contact with an object tagged "Player" into a pickup event; the canister neither removes
 * itself nor refills the air, but leaves both to the event's handlers.
 */
#include "playfield/Oxygen.h"

#include "engine/core/GameObject.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"

namespace Item {

namespace {
constexpr const char* PLAYER_TAG = "Player";
}

void Oxygen::DescribeFields(engine::FieldList& fields) {
  fields.Add("Idx", Idx);
}

void Oxygen::OnTriggerBegin(engine::GameObject& other) {
  if (!other.CompareTag(PLAYER_TAG)) return;
  GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::COLLIDE_AIRPOTION, *this);
}

nlohmann::json ToTraceJson(const Oxygen& canister) {
  return {{"idx", canister.Idx}};
}

}  // namespace Item
