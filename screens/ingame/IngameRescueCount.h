#pragma once
// The play screen's count of crew brought home ("1/3", a filled mark in each one's colour), under
// it who is in tow, and the moment of a delivery: "Vincent aboard · 1/3" in his colour there for
// a while, his mark swelling as it fills.

#include <array>

#include "framework/DialogueEnums.h"

namespace Player {
class AbstractRefugee;
}

namespace Voidrift::UI {

class Ingame;

class IngameRescueCount {
 public:
  static constexpr float kAboardSeconds = 2.5f;
  static constexpr float kPulseSeconds = 0.6f;

  explicit IngameRescueCount(Ingame& screen) : _screen(screen) {}

  void UpdateRescueHud(float delta);

 private:
  void ShowTow(const Player::AbstractRefugee* towed);
  // A member seen home for the first time starts the delivery moment.
  void NoteArrival(GameClient::EUnitType type, int home, int crew);
  void ShowAboard(bool towing, float delta);

  Ingame& _screen;
  // By unit type: already seen home, so each delivery is greeted once.
  std::array<bool, 4> _seenHome{};
  GameClient::EUnitType _aboard = GameClient::EUnitType::None;
  float _aboardLeft = 0.0f;
};

}  // namespace Voidrift::UI
