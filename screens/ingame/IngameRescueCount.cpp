/*
 * Walks the crew each frame to count those home, set their marks and find who is in tow, then
 * again to greet anyone newly aboard with the finished count. NoteArrival starts a countdown, and
 * ShowAboard runs it down, taking from it the line's visibility and fade and the mark's swell.
 * There is one countdown for the whole crew, so a later arrival takes the line over from an
 * earlier one.
 */
#include "screens/ingame/IngameRescueCount.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/vec4.hpp>

#include "screens/Ingame.h"
#include "screens/ingame/Shown.h"

namespace Voidrift::UI {

namespace {

struct CrewLook {
  const char* InTow;
  const char* Aboard;
  glm::vec4 Colour;
};

// In the member's own colour, as its mark and arrow.
CrewLook CrewLookOf(GameClient::EUnitType type) {
  switch (type) {
    case GameClient::EUnitType::Vincent:
      return {"빈센트 견인 중 · Vincent in tow",
              "빈센트 탑승 · Vincent aboard",
              {0.35f, 0.85f, 0.45f, 1.0f}};
    case GameClient::EUnitType::Ann:
      return {"앤 견인 중 · Ann in tow", "앤 탑승 · Ann aboard", {0.95f, 0.45f, 0.45f, 1.0f}};
    case GameClient::EUnitType::Alex:
      return {
          "알렉스 견인 중 · Alex in tow", "알렉스 탑승 · Alex aboard", {0.45f, 0.65f, 1.0f, 1.0f}};
    case GameClient::EUnitType::None:
      break;
  }
  // None ends up here: wording without a name, in white.
  return {"견인 중 · in tow", "탑승 · aboard", {1.0f, 1.0f, 1.0f, 1.0f}};
}

// Counted home as it is delivered; greeted aboard once inside, so the line that says so never
// shows it floating outside the ship.
bool Aboard(const Player::AbstractRefugee& member) {
  return member.GetUnitState() == Player::EUnitState::Arrive && member.IsAboard();
}

engine::Ref<engine::GameObject> HomeMark(const Ingame& screen, GameClient::EUnitType type) {
  switch (type) {
    case GameClient::EUnitType::Vincent:
      return screen.VincentHome;
    case GameClient::EUnitType::Ann:
      return screen.AnnHome;
    case GameClient::EUnitType::Alex:
      return screen.AlexHome;
    case GameClient::EUnitType::None:
      break;
  }
  return {};
}

}  // namespace

void IngameRescueCount::ShowTow(const Player::AbstractRefugee* towed) {
  engine::Text* tow = _screen.TowText.Get();
  if (!tow) return;
  tow->GetGameObject().SetActive(towed != nullptr);
  if (!towed) return;
  const CrewLook look = CrewLookOf(towed->GetUnitType());
  tow->SetText(look.InTow);
  tow->Color = look.Colour;
}

void IngameRescueCount::NoteArrival(GameClient::EUnitType type, int home, int crew) {
  // The type's number is the index, so it must stay below the array's four entries.
  bool& seen = _seenHome[static_cast<std::size_t>(type)];
  if (seen) return;
  // Aboard stays true frame after frame; without this the countdown would restart each time and
  // the line would never fade.
  seen = true;
  _aboard = type;
  _aboardLeft = kAboardSeconds;
  if (engine::Text* aboard = _screen.AboardText.Get()) {
    const CrewLook look = CrewLookOf(type);
    aboard->SetText(std::string(look.Aboard) + " · " + std::to_string(home) + "/" +
                    std::to_string(crew));
    aboard->Color = look.Colour;
  }
}

void IngameRescueCount::ShowAboard(bool towing, float delta) {
  _aboardLeft = std::max(0.0f, _aboardLeft - delta);
  // The next tow takes the line's place under the marks.
  if (towing) _aboardLeft = 0.0f;
  if (engine::Text* aboard = _screen.AboardText.Get()) {
    aboard->GetGameObject().SetActive(_aboardLeft > 0.0f);
    // With 0.25 s left the alpha is 0.5. NoteArrival sets the whole colour, alpha included, so
    // this has to run after it.
    aboard->Color.a = std::min(1.0f, _aboardLeft / 0.5f);  // fades over its last half second
  }
  // The mark swells as it fills, then settles.
  const engine::Ref<engine::GameObject> mark = HomeMark(_screen, _aboard);
  // Before the first delivery the type is None, which has no mark to scale.
  if (!mark) return;
  // Falls from 1 to 0 while the countdown goes from 2.5 to 1.9 s. At 2.2 s left it is 0.5, giving
  // a scale of 1 + 0.8 * 0.25 = 1.2; after that the scale holds at 1.
  const float pulse =
      std::max(0.0f, _aboardLeft - (kAboardSeconds - kPulseSeconds)) / kPulseSeconds;
  const float scale = 1.0f + 0.8f * pulse * pulse;
  mark->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void IngameRescueCount::UpdateRescueHud(float delta) {
  // Without a crew list the HUD stays as it was and the delivery countdown stands still.
  if (!_screen.Refugees) return;
  int home = 0;
  const Player::AbstractRefugee* towed = nullptr;
  for (const engine::Ref<Player::AbstractRefugee>& entry : *_screen.Refugees) {
    const Player::AbstractRefugee* refugee = entry.Get();
    if (!refugee) continue;
    // If several are in this state, the last in the list is the one shown.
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
  // Greeted with the count they make, known once all are counted.
  const int crew = static_cast<int>(_screen.Refugees->size());
  for (const engine::Ref<Player::AbstractRefugee>& entry : *_screen.Refugees) {
    const Player::AbstractRefugee* refugee = entry.Get();
    // A member who has arrived but is not yet inside already counts and fills the mark; only the
    // greeting waits.
    if (refugee && Aboard(*refugee)) NoteArrival(refugee->GetUnitType(), home, crew);
  }
  ShowTow(towed);
  ShowAboard(towed != nullptr, delta);
  if (engine::Text* rescued = _screen.RescuedText.Get())
    rescued->SetText(std::to_string(home) + "/" + std::to_string(crew));
}

}  // namespace Voidrift::UI
