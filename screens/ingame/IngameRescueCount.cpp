#include "screens/ingame/IngameRescueCount.h"

#include <string>

#include "screens/Ingame.h"
#include "screens/ingame/Shown.h"

namespace Voidrift::UI {

void IngameRescueCount::UpdateRescueHud() {
  if (!_screen.Refugees) return;
  int home = 0;
  for (const engine::Ref<Player::AbstractRefugee>& entry : *_screen.Refugees) {
    const Player::AbstractRefugee* refugee = entry.Get();
    if (!refugee) continue;
    const bool arrived = refugee->GetUnitState() == Player::EUnitState::Arrive;
    home += arrived ? 1 : 0;
    switch (refugee->GetUnitType()) {
      case GameClient::EUnitType::Vincent:
        SetShown(_screen.VincentHome, arrived);
        break;
      case GameClient::EUnitType::Ann:
        SetShown(_screen.AnnHome, arrived);
        break;
      case GameClient::EUnitType::Alex:
        SetShown(_screen.AlexHome, arrived);
        break;
      case GameClient::EUnitType::None:
        break;
    }
  }
  if (engine::Text* rescued = _screen.RescuedText.Get())
    rescued->SetText(std::to_string(home) + "/" + std::to_string(_screen.Refugees->size()));
}

}  // namespace Voidrift::UI
