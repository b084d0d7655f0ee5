/*
 * Steps each voice through its clip at the rate of its pitch and sums the results into one buffer,
 * which is scaled and limited only once all voices are in. AdvanceVoices reaches the same voice
 * state by arithmetic, so SkipVoice has to agree with AddVoice on delays, fades and endings. Both
 * ways mark ended voices as Finished and erase them after the walk.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Blends linearly between neighbours: position 2.25 between samples 0.4 and 0.8 gives 0.5. Past
// the last sample a loop blends into its first and a one-shot into silence. The position must lie
// below the clip's size.
float SampleAt(const Voice& voice) {
  const std::vector<float>& samples = voice.Clip->Samples;
  const std::size_t size = samples.size();
  const auto index = static_cast<std::size_t>(voice.Position);
  const float fraction = static_cast<float>(voice.Position - static_cast<double>(index));
  const float here = samples[index];
  const std::size_t nextIndex = index + 1;
  const float next = nextIndex < size ? samples[nextIndex] : (voice.Loop ? samples[0] : 0.0f);
  return here + (next - here) * fraction;
}

// The level of the voice in this frame; 0 once a stop has faded out.
float FadeLevel(Voice& voice) {
  if (!voice.Stopping) return 1.0f;
  if (voice.FadeLeft == 0) {
    voice.Finished = true;
    return 0.0f;
  }
  const float level = static_cast<float>(voice.FadeLeft) / kStopFadeFrames;
  --voice.FadeLeft;
  return level;
}

void Advance(Voice& voice) {
  voice.Position += voice.Pitch;
  const auto size = static_cast<double>(voice.Clip->Size());
  if (voice.Position < size) return;
  if (voice.Loop) {
    // Keeps the overshoot: in a clip of 100 samples, 99.5 plus a pitch of 2 wraps to 1.5, not 0,
    // so the loop stays in time.
    voice.Position = std::fmod(voice.Position, size);
  } else {
    voice.Finished = true;
  }
}

void AddVoice(Voice& voice, float* out, std::size_t frames) {
  if (!voice.Clip || voice.Clip->Samples.empty()) {
    voice.Finished = true;
    return;
  }
  for (std::size_t frame = 0; frame < frames && !voice.Finished; ++frame) {
    // Delayed frames use up neither the clip nor a fade.
    if (voice.DelayFrames > 0) {
      --voice.DelayFrames;
      continue;
    }
    const float level = voice.Volume * FadeLevel(voice);
    if (voice.Finished) break;
    const float sample = SampleAt(voice) * level;
    out[2 * frame] += sample;
    out[2 * frame + 1] += sample;
    Advance(voice);
  }
}

// Moves the voice on by `steps` output frames, as that many calls of Advance would; a finished
// voice leaves the mix, so where it ran out does not matter.
void AdvanceBy(Voice& voice, std::size_t steps) {
  const auto size = static_cast<double>(voice.Clip->Size());
  const double end = voice.Position + static_cast<double>(steps) * voice.Pitch;
  if (end < size) {
    voice.Position = end;
  } else if (voice.Loop) {
    voice.Position = std::fmod(end, size);
  } else {
    voice.Finished = true;
  }
}

void SkipVoice(Voice& voice, std::size_t frames) {
  if (!voice.Clip || voice.Clip->Samples.empty()) {
    voice.Finished = true;
    return;
  }
  if (voice.Finished) return;
  // With a delay of 300, a fade of 200 and 1000 frames, 700 remain after the delay; the position
  // moves 200 steps and the voice is finished.
  const std::size_t waited = std::min(voice.DelayFrames, frames);
  voice.DelayFrames -= waited;
  std::size_t left = frames - waited;
  if (left == 0) return;
  if (!voice.Stopping) {
    AdvanceBy(voice, left);
    return;
  }
  // A fade plays FadeLeft more frames; the frame after them finds it at zero and ends it.
  const std::size_t fading = std::min(left, voice.FadeLeft);
  AdvanceBy(voice, fading);
  voice.FadeLeft -= fading;
  if (left > fading) voice.Finished = true;
}

}  // namespace

float SoftLimit(float sample) {
  const float size = std::abs(sample);
  if (size <= kLimiterKnee) return sample;
  const float headroom = 1.0f - kLimiterKnee;
  // The curve leaves the knee with slope 1, so there is no audible corner: an input of 1.0 becomes
  // 0.8 + 0.2 * tanh(1), about 0.95.
  const float bent = kLimiterKnee + headroom * std::tanh((size - kLimiterKnee) / headroom);
  return std::copysign(std::min(bent, 1.0f), sample);
}

void MixVoices(std::vector<Voice>& voices, float* out, std::size_t frames, float gain) {
  std::fill(out, out + 2 * frames, 0.0f);
  for (Voice& voice : voices) AddVoice(voice, out, frames);
  for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(out[i] * gain);
  std::erase_if(voices, [](const Voice& voice) { return voice.Finished; });
}

void AdvanceVoices(std::vector<Voice>& voices, std::size_t frames) {
  for (Voice& voice : voices) SkipVoice(voice, frames);
  std::erase_if(voices, [](const Voice& voice) { return voice.Finished; });
}

}  // namespace engine
