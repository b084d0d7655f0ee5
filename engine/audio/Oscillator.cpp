#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SoundClip.h"

namespace engine {

namespace {

// Smooths the jump of a saw or square over one sample on each side, so high notes do not alias
// into a harsh whine.
double PolyBlep(double phase, double step) {
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double Wrap(double phase) {
  return phase - std::floor(phase);
}

}  // namespace

Oscillator::Oscillator(Wave wave, std::uint32_t seed)
    // xorshift never leaves zero, so a zero seed is moved off it.
    : _wave(wave), _noiseState(seed == 0 ? 0x9E3779B9u : seed) {}

float Oscillator::Next(float frequency) {
  if (_wave == Wave::Noise) return NextNoise();
  const double step = static_cast<double>(frequency) / kAudioSampleRate;
  double value = 0.0;
  switch (_wave) {
    case Wave::Sine:
      value = std::sin(2.0 * std::numbers::pi * _phase);
      break;
    case Wave::Square:
      value =
          (_phase < 0.5 ? 1.0 : -1.0) + PolyBlep(_phase, step) - PolyBlep(Wrap(_phase + 0.5), step);
      break;
    case Wave::Saw:
      value = 2.0 * _phase - 1.0 - PolyBlep(_phase, step);
      break;
    case Wave::Triangle:
      // Starts at 0 rising, like the sine.
      value = 1.0 - 4.0 * std::abs(Wrap(_phase + 0.25) - 0.5);
      break;
    case Wave::Noise:
      break;
  }
  _phase = Wrap(_phase + step);
  return static_cast<float>(std::clamp(value, -1.0, 1.0));
}

float Oscillator::NextNoise() {
  _noiseState ^= _noiseState << 13;
  _noiseState ^= _noiseState >> 17;
  _noiseState ^= _noiseState << 5;
  return static_cast<float>(_noiseState) / 2147483647.5f - 1.0f;
}

LowPass::LowPass(float cutoff)
    : _coefficient(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / kAudioSampleRate)) {
}

float LowPass::Next(float input) {
  _state += _coefficient * (input - _state);
  return _state;
}

}  // namespace engine
