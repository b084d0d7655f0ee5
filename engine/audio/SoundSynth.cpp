/*
 * Builds a clip in passes over one buffer: AddParts sums the parts into it, ShapeWhole applies the
 * clip's envelope and tremolo while measuring the peak, and ScaleDown divides by that peak if it
 * is above 1. Make runs the passes as a state machine on a budget of samples, with positions kept
 * between calls so that work resumes where it stopped. Synthesize drives it to the end or until
 * cancelled. Take moves the buffer out, so it comes last.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/audio/Oscillator.h"

namespace engine {

namespace {

std::size_t SampleCount(float seconds) {
  return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kAudioSampleRate));
}

float SecondsAt(std::size_t sample) {
  return static_cast<float>(static_cast<double>(sample) / kAudioSampleRate);
}

// Samples between two looks at the cancel flag: about 20 ms of sound.
constexpr std::size_t kCancelCheckEvery = 1024;

bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel && cancel->load(std::memory_order_relaxed);
}

float TremoloLevel(const Tremolo& tremolo, float time) {
  // Swings from 0 to 1 and back, so the clip starts at full level. With Rate 6 and Depth 0.3 the
  // level first reaches its low of 0.7 after 1/12 s.
  const float swing =
      0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * tremolo.Rate * time);
  return 1.0f - tremolo.Depth * swing;
}

}  // namespace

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

// One part being added to the sum, resumable between samples.
struct ClipSynthesis::PartInProgress {
  PartInProgress(const SoundPart& part, float duration, std::size_t clipSize)
      : Part(part),
        First(SampleCount(part.Start)),
        Length(std::min(part.Length.value_or(duration), duration - part.Start)),
        Count(First >= clipSize ? 0 : std::min(SampleCount(Length), clipSize - First)),
        Tone(part.Shape, part.Seed),
        // An exponential glide sounds like an even sweep in pitch: one fixed ratio per sample.
        GlideRatio(part.GlideTo && Count > 0
                       ? std::pow(static_cast<double>(*part.GlideTo) / part.Frequency, 1.0 / Count)
                       : 1.0),
        Frequency(part.Frequency) {
    if (part.Cutoff) Filter.emplace(*part.Cutoff);
  }

  const SoundPart& Part;
  // Members are initialized in this order, which matters: Count needs First and Length, and
  // GlideRatio needs Count.
  std::size_t First;
  float Length;
  std::size_t Count;
  Oscillator Tone;
  std::optional<LowPass> Filter;
  double GlideRatio;
  double Frequency;
  std::size_t Done = 0;
};

ClipSynthesis::ClipSynthesis(const SoundDescription& description) : _description(description) {
  // An empty description leaves no samples, and the passes then run straight through to Done.
  if (!description.Empty()) _clip.Samples.assign(SampleCount(description.Duration), 0.0f);
}

ClipSynthesis::~ClipSynthesis() = default;

std::size_t ClipSynthesis::Make(std::size_t samples) {
  std::size_t used = 0;
  while (used < samples && !Finished()) {
    if (_stage == Stage::Parts) {
      used += AddParts(samples - used);
    } else if (_stage == Stage::Shaping) {
      used += ShapeWhole(samples - used);
    } else {
      used += ScaleDown(samples - used);
    }
  }
  return used;
}

std::size_t ClipSynthesis::AddParts(std::size_t samples) {
  if (_nextPart >= _description.Parts.size()) {
    _stage = Stage::Shaping;
    return 0;
  }
  if (!_part)
    _part = std::make_unique<PartInProgress>(_description.Parts[_nextPart], _description.Duration,
                                             _clip.Samples.size());
  PartInProgress& p = *_part;
  // Count was capped to the room left after First, so the writes below stay inside the buffer.
  const std::size_t end = std::min(p.Count, p.Done + samples);
  const std::size_t used = end - p.Done;
  for (; p.Done < end; ++p.Done) {
    float sample = p.Tone.Next(static_cast<float>(p.Frequency));
    p.Frequency *= p.GlideRatio;
    if (p.Filter) sample = p.Filter->Next(sample);
    if (p.Part.Shaping) sample *= EnvelopeLevel(*p.Part.Shaping, SecondsAt(p.Done), p.Length);
    _clip.Samples[p.First + p.Done] += sample * p.Part.Gain;
  }
  if (p.Done == p.Count) {
    _part.reset();
    ++_nextPart;
  }
  // A part with no samples still costs one, so a run of such parts uses up the budget too.
  return std::max<std::size_t>(used, 1);
}

std::size_t ClipSynthesis::ShapeWhole(std::size_t samples) {
  std::vector<float>& out = _clip.Samples;
  const std::size_t end = std::min(out.size(), _next + samples);
  const std::size_t used = end - _next;
  for (; _next < end; ++_next) {
    const float time = SecondsAt(_next);
    float level = EnvelopeLevel(_description.Shaping, time, _description.Duration);
    if (_description.Wobble) level *= TremoloLevel(*_description.Wobble, time);
    out[_next] *= level;
    _peak = std::max(_peak, std::abs(out[_next]));
  }
  if (_next == out.size()) {
    // A sum louder than full scale is scaled down as a whole, so layering never clips.
    _stage = _peak > 1.0f ? Stage::Scaling : Stage::Done;
    // The scaling pass starts over with the same index.
    _next = 0;
  }
  return std::max<std::size_t>(used, 1);
}

std::size_t ClipSynthesis::ScaleDown(std::size_t samples) {
  std::vector<float>& out = _clip.Samples;
  const std::size_t end = std::min(out.size(), _next + samples);
  const std::size_t used = end - _next;
  // With a peak of 1.25, a sample of -1.25 becomes -1 and 0.5 becomes 0.4.
  for (; _next < end; ++_next) out[_next] /= _peak;
  if (_next == out.size()) _stage = Stage::Done;
  return std::max<std::size_t>(used, 1);
}

SoundClip ClipSynthesis::Take() {
  return std::move(_clip);
}

SoundClip Synthesize(const SoundDescription& description, const std::atomic<bool>* cancel) {
  ClipSynthesis synthesis(description);
  while (!synthesis.Finished()) {
    // Polled between slices only, so a cancel takes effect after the current slice.
    if (Cancelled(cancel)) break;
    synthesis.Make(kCancelCheckEvery);
  }
  return synthesis.Take();
}

}  // namespace engine
