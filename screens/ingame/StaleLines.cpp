/*
 * Decides whether a dialogue line about a crew member still fits that member's present state,
 * letting it stand unless the state contradicts it.
 */
#include "screens/ingame/StaleLines.h"

namespace Voidrift::UI {

bool StillTrue(const GameClient::DialogueData& line,
               const std::vector<engine::Ref<Player::AbstractRefugee>>& crew) {
  if (line.EUnitType == GameClient::EUnitType::None) return true;
  for (const engine::Ref<Player::AbstractRefugee>& entry : crew) {
    const Player::AbstractRefugee* member = entry.Get();
    // The first member of the line's type settles it for the event types below.
    if (!member || member->GetUnitType() != line.EUnitType) continue;
    const Player::EUnitState state = member->GetUnitState();
    switch (line.EventType) {
      case GameClient::DialogueEventType::Approche:
        return state == Player::EUnitState::None || state == Player::EUnitState::Approch;
      case GameClient::DialogueEventType::Return:
        return state == Player::EUnitState::Return;
      case GameClient::DialogueEventType::None:
        return true;
    }
  }
  // With no such member in the crew, the line stands.
  return true;
}

}  // namespace Voidrift::UI
