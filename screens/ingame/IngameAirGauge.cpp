/*
 * Turns each air reading into the number, the bar's fill and the refill caption, and hands it to
 * _airWarning, whose state decides how the warning looks. EventAirValueChange reacts to readings
 * while Tick advances the timers; both run UpdateHint for the one-time hint's countdown and end in
 * ShowAirWarning, which repaints from _airWarning. A screen element that is unset is skipped.
 */
#include "screens/ingame/IngameAirGauge.h"

#include <algorithm>
#include <string>

#include "playfield/Vibration.h"
#include "screens/Ingame.h"

namespace Voidrift::UI {

std::string RefillCaption(int gained) {
  // Appended: GCC 12 at -O2 warns falsely (-Wrestrict) on a literal + a temporary string.
  return std::string("+").append(std::to_string(gained)).append(" 산소 · AIR");
}

void IngameAirGauge::EventAirValueChange(int value) {
  if (engine::Text* text = _screen.AirGaugeText.Get())
    text->SetText(std::to_string(std::max(value, 0)));
  if (engine::Image* bar = _screen.AirGaugeBar.Get())
    bar->FillAmount = static_cast<float>(value) / static_cast<float>(GameClient::DefaultValue::Air);
  const int gained = _airWarning.Read(value);
  if (gained > 0) {
    if (engine::Text* refill = _screen.RefillText.Get()) refill->SetText(RefillCaption(gained));
  }
  UpdateHint(gained, 0.0f);
  ShowAirWarning();
}

void IngameAirGauge::UpdateHint(int gained, float delta) {
  // Starts at most once per gauge. A reading that gained air can't start it, even with the
  // fraction still below kHintBelow.
  if (!_hintGiven && _airWarning.Fraction() < kHintBelow && gained == 0) {
    _hintGiven = true;
    _hintLeft = kHintSeconds;
  }
  // Done once a canister is taken: the player has found the refill.
  _hintLeft = gained > 0 ? 0.0f : std::max(0.0f, _hintLeft - delta);
  if (engine::GameObject* hint = _screen.AirHint.Get()) {
    if (hint->ActiveSelf() != (_hintLeft > 0.0f)) hint->SetActive(_hintLeft > 0.0f);
  }
}

void IngameAirGauge::Tick(float delta) {
  UpdateHint(0, delta);
  if (_airWarning.Advance(delta)) {
    if (engine::SoundSource* alarm = _screen.AlarmSound.Get()) alarm->Play();
    GameClient::Vibrate(_screen.GetRuntime(), GameClient::Cue::LowAir);
  }
  ShowAirWarning();
}

void IngameAirGauge::ShowAirWarning() {
  const glm::vec4 colour = _airWarning.GaugeColor();
  if (engine::Image* bar = _screen.AirGaugeBar.Get()) bar->Color = colour;
  if (engine::Text* number = _screen.AirGaugeText.Get()) number->Color = _airWarning.NumberColor();
  if (engine::GameObject* vignette = _screen.Vignette.Get()) {
    const float strength = _airWarning.VignetteStrength();
    if (vignette->ActiveSelf() != (strength > 0.0f)) vignette->SetActive(strength > 0.0f);
    for (engine::Image* edge : vignette->GetComponentsInChildren<engine::Image>())
      edge->Color.a = strength;
  }
  engine::Text* refill = _screen.RefillText.Get();
  if (!refill) return;
  const float progress = _airWarning.FloatProgress();
  engine::GameObject& floating = refill->GetGameObject();
  if (floating.ActiveSelf() != (progress >= 0.0f)) floating.SetActive(progress >= 0.0f);
  // Negative progress means no caption is floating, so it stays hidden and unmoved.
  if (progress < 0.0f) return;
  // Rises from the gauge and fades as it goes.
  if (auto* rect = floating.GetComponent<engine::RectTransform>()) {
    // Read before the first move: measuring from an already raised position would add the rise
    // again every frame. At progress 0.5 the caption sits 12 units above home with alpha 0.75.
    if (!_refillHome) _refillHome = rect->AnchoredPosition();
    rect->SetAnchoredPosition(*_refillHome + glm::vec2(0.0f, 24.0f * progress));
  }
  refill->Color.a = 1.0f - progress * progress;
}

}  // namespace Voidrift::UI
