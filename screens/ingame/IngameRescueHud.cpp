/*
 * Keeps the play clock and the count of crew home. Tick adds up the time and writes the clock;
 * UpdateRescueHud walks the crew, sets each mark and writes the count. Neither uses the other's
 * result, so their order does not matter.
 */
#include "screens/ingame/IngameRescueHud.h"

#include <algorithm>
#include <string>

#include "screens/Ingame.h"
#include "screens/ingame/Shown.h"

namespace Voidrift::UI {

namespace {

// Minutes and seconds, "m:ss", whole seconds only.
std::string ClockText(float seconds) {
  // Drops the fraction and holds negative time at zero: 125.9 becomes 125, shown as "2:05".
  const int whole = std::max(0, static_cast<int>(seconds));
  const int rest = whole % 60;
  return std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace

void IngameRescueHud::Tick(float delta) {
  // Added up even when no clock text is set.
  _playSeconds += delta;
  if (engine::Text* elapsed = _screen.ElapsedText.Get()) elapsed->SetText(ClockText(_playSeconds));
}

void IngameRescueHud::UpdateRescueHud() {
  if (!_screen.Refugees) return;
  int home = 0;
  for (const engine::Ref<Player::AbstractRefugee>& entry : *_screen.Refugees) {
    const Player::AbstractRefugee* refugee = entry.Get();
    // An empty entry is not counted home, yet still counts in the total.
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
