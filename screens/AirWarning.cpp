/*
 * Turns air readings and play time into colours, strengths and beep times. Read stores the level
 * and starts a refill's flash and floating figure; Advance runs their timers and the alarm, whose
 * state feeds Pulse. A new reading therefore changes the level colours at once, while the pulse
 * waits for the next Advance.
 */
#include "screens/AirWarning.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

namespace Voidrift::UI {

const glm::vec4 AirWarning::kNormal{0.35f, 0.85f, 1.0f, 1.0f};
const glm::vec4 AirWarning::kAmber{1.0f, 0.7f, 0.12f, 1.0f};
const glm::vec4 AirWarning::kRed{1.0f, 0.18f, 0.12f, 1.0f};
const glm::vec4 AirWarning::kRedNumber{1.0f, 0.84f, 0.8f, 1.0f};

int AirWarning::Read(int air) {
  // The first reading is never a rise, so a game does not open with a flash.
  const bool rose = _read && air > _air;
  // The base holds while a figure floats: 20 to 30 gives 10, and a rise from 28 to 38 before it
  // ends gives 38 - 20 = 18.
  if (rose && _floatTime < 0.0f) _floatBase = _air;
  _read = true;
  _air = air;
  _fraction = std::clamp(static_cast<float>(air) / _fullAir, 0.0f, 1.0f);
  if (!rose) return 0;
  _flashLeft = kFlashSeconds;
  _floatTime = 0.0f;
  _floatAmount = air - _floatBase;
  return _floatAmount;
}

float AirWarning::Beat() const {
  const float depth = 1.0f - _fraction / kAmberBelow;  // 0 at the amber line, 1 when empty
  // At a fraction of 0.125 the depth is 0.5, so the beat is 1.2 - 0.8 * 0.5 = 0.8 seconds.
  return kSlowestBeat + (kFastestBeat - kSlowestBeat) * std::clamp(depth, 0.0f, 1.0f);
}

bool AirWarning::Advance(float delta) {
  _flashLeft = std::max(0.0f, _flashLeft - delta);
  if (_floatTime >= 0.0f) {
    _floatTime += delta;
    if (_floatTime > kFloatSeconds) _floatTime = -1.0f;
  }
  if (_fraction >= kAmberBelow || _air <= 0) {
    // Clearing this makes the next drop below the line beep at once.
    _alarming = false;
    return false;
  }
  // The first beep comes as the air crosses the line; then one a beat.
  if (!_alarming) {
    _alarming = true;
    _sinceBeep = 0.0f;
    return true;
  }
  _sinceBeep += delta;
  if (_sinceBeep < Beat()) return false;
  _sinceBeep = 0.0f;
  return true;
}

float AirWarning::Pulse() const {
  if (!_alarming) return 0.0f;
  // Brightest on the beep, fading until the next.
  const float phase = std::clamp(_sinceBeep / Beat(), 0.0f, 1.0f);
  // One whole cosine turn a beat: 1 on the beep, 0 halfway, and back toward 1 as the next falls
  // due.
  return 0.5f + 0.5f * std::cos(phase * 2.0f * std::numbers::pi_v<float>);
}

glm::vec4 AirWarning::GaugeColor() const {
  glm::vec4 colour = kNormal;
  if (_fraction < kRedBelow) {
    colour = glm::mix(kRed * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f), kRed, Pulse());
  } else if (_fraction < kAmberBelow) {
    colour = kAmber;
  }
  const float flash = _flashLeft / kFlashSeconds;
  return glm::mix(colour, glm::vec4(1.0f), flash);
}

glm::vec4 AirWarning::NumberColor() const {
  glm::vec4 colour(1.0f);
  if (_fraction < kRedBelow) {
    colour = glm::mix(kRedNumber, glm::vec4(1.0f), Pulse());
  } else if (_fraction < kAmberBelow) {
    colour = kAmber;
  }
  const float flash = _flashLeft / kFlashSeconds;
  return glm::mix(colour, glm::vec4(1.0f), flash);
}

float AirWarning::VignetteStrength() const {
  if (_fraction >= kAmberBelow) return 0.0f;
  const float depth = 1.0f - _fraction / kAmberBelow;
  // Runs from 0.35 at the amber line to 0.75 when empty, leaving 0.25 for the red pulse.
  const float base = 0.35f + 0.4f * depth;
  return std::clamp(base + (_fraction < kRedBelow ? 0.25f * Pulse() : 0.0f), 0.0f, 1.0f);
}

float AirWarning::FloatProgress() const {
  return _floatTime < 0.0f ? -1.0f : _floatTime / kFloatSeconds;
}

}  // namespace Voidrift::UI
