#pragma once
// One playing instance of a clip in the mixer.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/SoundClip.h"

namespace engine {

// A stop fades over 5 ms: cutting a wave mid-swing clicks.
constexpr std::size_t kStopFadeFrames = kAudioSampleRate / 200;

struct Voice {
  std::shared_ptr<const SoundClip> Clip;
  std::uint64_t Source = 0;  // who played it (0: nobody in particular)
  float Volume = 1.0f;       // 0..1
  float Pitch = 1.0f;        // playback speed: 2 is an octave up and half as long
  bool Loop = false;
  double Position = 0.0;        // in clip samples
  std::size_t DelayFrames = 0;  // output frames of silence before it starts
  bool Stopping = false;        // fading out over FadeLeft frames
  std::size_t FadeLeft = 0;
  bool Finished = false;

  // Heard now or later, and not on its way out.
  bool Sounding() const { return !Stopping && !Finished; }
  void Stop() {
    if (Stopping || Finished) return;
    Stopping = true;
    FadeLeft = kStopFadeFrames;
    // Not begun: nothing to fade.
    if (DelayFrames > 0) Finished = true;
  }
};

}  // namespace engine
