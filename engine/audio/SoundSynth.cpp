/*
 * Renders a description into samples in three passes over one buffer: each part is added in, the
 * sum is shaped by the clip's envelope and tremolo, and the peak is brought down if needed. The
 * order matters, because the peak is measured on the shaped sum.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/audio/Oscillator.h"

namespace engine {

namespace {

// Rounds to the nearest sample: 0.7 as a float is slightly below 0.7, and truncating would give
// 33599 samples instead of 33600.
std::size_t SampleCount(float seconds) {
  return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kAudioSampleRate));
}

float SecondsAt(std::size_t sample) {
  return static_cast<float>(static_cast<double>(sample) / kAudioSampleRate);
}

// Samples between two looks at the cancel flag: about 20 ms of sound.
constexpr std::size_t kCancelCheckEvery = 1024;

// A null flag means the work cannot be cancelled.
bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel && cancel->load(std::memory_order_relaxed);
}

void AddPart(std::vector<float>& out, const SoundPart& part, float duration,
             const std::atomic<bool>* cancel) {
  const std::size_t first = SampleCount(part.Start);
  if (first >= out.size()) return;
  const float length = std::min(part.Length.value_or(duration), duration - part.Start);
  // Start and length are rounded separately, so their sum could pass the buffer's end by a sample
  // without this limit.
  const std::size_t count = std::min(SampleCount(length), out.size() - first);
  Oscillator oscillator(part.Shape, part.Seed);
  std::optional<LowPass> filter;
  if (part.Cutoff) filter.emplace(*part.Cutoff);
  // An exponential glide sounds like an even sweep in pitch: one fixed ratio per sample.
  const double glideRatio =
      part.GlideTo && count > 0
          ? std::pow(static_cast<double>(*part.GlideTo) / part.Frequency, 1.0 / count)
          : 1.0;
  // Gliding from 660 to 990 Hz, this is about 808 halfway through, not the 825 of a straight line.
  double frequency = part.Frequency;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % kCancelCheckEvery == 0 && Cancelled(cancel)) return;
    float sample = oscillator.Next(static_cast<float>(frequency));
    frequency *= glideRatio;
    if (filter) sample = filter->Next(sample);
    if (part.Shaping) sample *= EnvelopeLevel(*part.Shaping, SecondsAt(i), length);
    out[first + i] += sample * part.Gain;
  }
}

// Starts at full level. With Rate 6 and Depth 0.3 it is down to 0.7 after 1/12 s and back at 1
// after 1/6 s.
float TremoloLevel(const Tremolo& tremolo, float time) {
  const float swing =
      0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * tremolo.Rate * time);
  return 1.0f - tremolo.Depth * swing;
}

void ShapeWhole(std::vector<float>& samples, const SoundDescription& description) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float time = SecondsAt(i);
    float level = EnvelopeLevel(description.Shaping, time, description.Duration);
    if (description.Wobble) level *= TremoloLevel(*description.Wobble, time);
    samples[i] *= level;
  }
}

// One factor for all samples keeps their proportions: with a peak of 1.6, a sample of 0.8 becomes
// 0.5. Silence returns early, so the peak divided by is above 1.
void ScaleDownToFullScale(std::vector<float>& samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  if (peak <= 1.0f) return;
  for (float& sample : samples) sample /= peak;
}

}  // namespace

// A stage of zero length is never entered, so none of the divisions is by zero. With attack 0.005,
// decay 0.3 and sustain 0, the level at 0.155 s is 1 - 0.15 / 0.3 = 0.5.
float EnvelopeLevel(const Envelope& envelope, float time, float length) {
  if (time < 0.0f || time >= length) return 0.0f;
  if (time < envelope.Attack) return time / envelope.Attack;
  const float sinceAttack = time - envelope.Attack;
  if (sinceAttack < envelope.Decay)
    return 1.0f - (1.0f - envelope.Sustain) * sinceAttack / envelope.Decay;
  const float releaseStart = length - envelope.Release;
  if (time < releaseStart) return envelope.Sustain;
  return envelope.Sustain * std::clamp((length - time) / envelope.Release, 0.0f, 1.0f);
}

SoundClip Synthesize(const SoundDescription& description, const std::atomic<bool>* cancel) {
  SoundClip clip;
  if (description.Empty()) return clip;
  clip.Samples.assign(SampleCount(description.Duration), 0.0f);
  for (const SoundPart& part : description.Parts) {
    AddPart(clip.Samples, part, description.Duration, cancel);
    if (Cancelled(cancel)) return clip;
  }
  ShapeWhole(clip.Samples, description);
  ScaleDownToFullScale(clip.Samples);
  return clip;
}

}  // namespace engine
