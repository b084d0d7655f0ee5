#pragma once
// A synthesized sound: mono samples in [-1, 1] at the mixer's rate.

#include <cstddef>
#include <vector>

namespace engine {

constexpr int kAudioSampleRate = 48000;

struct SoundClip {
  std::vector<float> Samples;

  std::size_t Size() const { return Samples.size(); }
  float Seconds() const { return static_cast<float>(Samples.size()) / kAudioSampleRate; }
};

}  // namespace engine
