#pragma once
// How low air is shown: the gauge's colour (amber under a quarter, red and pulsing under a tenth),
// the alarm's rhythm, which quickens as the air falls, the red vignette's strength, and the flash
// and floating "+N" of a refill. Advanced by play time only, so it stands still in a pause.

#include <glm/vec4.hpp>

namespace Voidrift::UI {

class AirWarning {
 public:
  static constexpr float kAmberBelow = 0.25f;
  static constexpr float kRedBelow = 0.10f;
  // Seconds between beeps at the amber line and with the air all but gone.
  static constexpr float kSlowestBeat = 1.2f;
  static constexpr float kFastestBeat = 0.4f;
  static constexpr float kFlashSeconds = 0.5f;
  static constexpr float kFloatSeconds = 1.0f;

  static const glm::vec4 kNormal;
  static const glm::vec4 kAmber;
  static const glm::vec4 kRed;
  static const glm::vec4 kRedNumber;

  explicit AirWarning(float fullAir) : _fullAir(fullAir) {}

  // A new air reading. Returns what the gauge has gained since the floating figure began (0 when
  // the air did not rise): a second refill while one floats adds to it rather than replacing it.
  int Read(int air);
  // Moves play time on; true when the alarm is to beep now.
  bool Advance(float delta);

  float Fraction() const { return _fraction; }
  // The gauge's colour now: by the air's level, pulsing when red, whitened by a refill's flash.
  glm::vec4 GaugeColor() const;
  // The gauge's number: white, amber under a quarter, and under a tenth a red-tinted white that
  // never dims toward the red edges' glow behind it (white on each beep).
  glm::vec4 NumberColor() const;
  // 0 (none) to 1 (strongest) for the red vignette at the screen edges.
  float VignetteStrength() const;
  // 0 to 1 through the floating "+N" of the last refill; negative when none floats.
  float FloatProgress() const;
  int FloatAmount() const { return _floatAmount; }

 private:
  float Beat() const;
  float Pulse() const;  // 0 to 1, once a beat

  float _fullAir;
  bool _read = false;
  int _air = 0;
  float _fraction = 1.0f;
  float _sinceBeep = 0.0f;
  bool _alarming = false;
  float _flashLeft = 0.0f;
  float _floatTime = -1.0f;
  int _floatAmount = 0;
  // The reading before the rise that started the floating figure.
  int _floatBase = 0;
};

}  // namespace Voidrift::UI
