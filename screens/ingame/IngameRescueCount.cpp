#include "screens/ingame/IngameRescueCount.h"

#include <string>

#include <glm/vec4.hpp>

#include "screens/Ingame.h"
#include "screens/ingame/Shown.h"

namespace Voidrift::UI {

namespace {

struct TowLook {
  const char* Text;
  glm::vec4 Colour;
};

// In the member's own colour, as its mark and arrow.
TowLook TowLookOf(GameClient::EUnitType type) {
  switch (type) {
    case GameClient::EUnitType::Vincent:
      return {"빈센트 견인 중 · Vincent in tow", {0.35f, 0.85f, 0.45f, 1.0f}};
    case GameClient::EUnitType::Ann:
      return {"앤 견인 중 · Ann in tow", {0.95f, 0.45f, 0.45f, 1.0f}};
    case GameClient::EUnitType::Alex:
      return {"알렉스 견인 중 · Alex in tow", {0.45f, 0.65f, 1.0f, 1.0f}};
    case GameClient::EUnitType::None:
      break;
  }
  return {"견인 중 · in tow", {1.0f, 1.0f, 1.0f, 1.0f}};
}

}  // namespace

void IngameRescueCount::ShowTow(const Player::AbstractRefugee* towed) {
  engine::Text* tow = _screen.TowText.Get();
  if (!tow) return;
  tow->GetGameObject().SetActive(towed != nullptr);
  if (!towed) return;
  const TowLook look = TowLookOf(towed->GetUnitType());
  tow->SetText(look.Text);
  tow->Color = look.Colour;
}

void IngameRescueCount::UpdateRescueHud() {
  if (!_screen.Refugees) return;
  int home = 0;
  const Player::AbstractRefugee* towed = nullptr;
  for (const engine::Ref<Player::AbstractRefugee>& entry : *_screen.Refugees) {
    const Player::AbstractRefugee* refugee = entry.Get();
    if (!refugee) continue;
    if (refugee->GetUnitState() == Player::EUnitState::Return) towed = refugee;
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
  ShowTow(towed);
  if (engine::Text* rescued = _screen.RescuedText.Get())
    rescued->SetText(std::to_string(home) + "/" + std::to_string(_screen.Refugees->size()));
}

}  // namespace Voidrift::UI
