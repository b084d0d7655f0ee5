#pragma once
// The mix: every voice summed into interleaved stereo (mono clips on both sides), scaled by
// `gain`, then through a soft limiter so any number of voices stays within [-1, 1]. Plain code,
// no device: the audio callback and the tests call it alike.

#include <cstddef>
#include <vector>

#include "engine/audio/Voice.h"

namespace engine {

// Writes `frames` stereo frames (2 * frames floats) to `out`, advances the voices and removes
// those that have ended (a non-looping clip played out, a stop faded out).
void MixVoices(std::vector<Voice>& voices, float* out, std::size_t frames, float gain = 1.0f);

// What MixVoices does to the voices, without the samples: with no output to fill, playing
// voices move on, delays run down, fades end and finished voices leave, in one step per voice.
void AdvanceVoices(std::vector<Voice>& voices, std::size_t frames);

// Unchanged up to kLimiterKnee, then bending smoothly toward full scale, never past it: quiet
// mixes are untouched, loud ones are squeezed rather than clipped.
constexpr float kLimiterKnee = 0.8f;
float SoftLimit(float sample);

}  // namespace engine
