#pragma once
// The play screen's air gauge: the number and the bar, and the low-air warning on them (colour,
// red edges, alarm) with the "+N 산소 · AIR" a refill floats up from the gauge. The first time
// in a game the air falls under two thirds, a line under the HUD says the canisters are the refill
// (nothing else is: the ship gives none), until one is taken or a while has passed.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "framework/DefaultValue.h"
#include "screens/AirWarning.h"

namespace Voidrift::UI {

class Ingame;

// What floats up from the gauge: the air it gained, said as air in both languages.
std::string RefillCaption(int gained);

class IngameAirGauge {
 public:
  // Early enough to be read before the first crew member is reached: under half, new players
  // had already met the ship and found that it gives no air.
  static constexpr float kHintBelow = 2.0f / 3.0f;
  static constexpr float kHintSeconds = 6.0f;

  explicit IngameAirGauge(Ingame& screen) : _screen(screen) {}

  void EventAirValueChange(int value);
  // Moves the warning on by play time: beeps when due.
  void Tick(float delta);

 private:
  void ShowAirWarning();
  void UpdateHint(int gained, float delta);

  Ingame& _screen;
  AirWarning _airWarning{static_cast<float>(GameClient::DefaultValue::Air)};
  // Where the "+N" starts, read from the template on its first float.
  std::optional<glm::vec2> _refillHome;
  bool _hintGiven = false;
  float _hintLeft = 0.0f;
};

}  // namespace Voidrift::UI
