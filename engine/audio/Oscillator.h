#pragma once
// One sample at a time of a tone or of noise, for the synthesizer.

#include <cstdint>

#include "engine/audio/SoundDescription.h"

namespace engine {

class Oscillator {
 public:
  Oscillator(Wave wave, std::uint32_t seed);
  // The next sample at `frequency` Hz (ignored by noise), in [-1, 1].
  float Next(float frequency);

 private:
  float NextNoise();

  Wave _wave;
  double _phase = 0.0;  // in cycles, [0, 1)
  std::uint32_t _noiseState;
};

// A one-pole low-pass: gentle (6 dB an octave), which is all a muffled sound needs.
class LowPass {
 public:
  explicit LowPass(float cutoff);
  float Next(float input);

 private:
  float _coefficient;
  float _state = 0.0f;
};

}  // namespace engine
