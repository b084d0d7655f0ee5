#pragma once
// Turns a sound description into samples: each part is generated over its span, shaped by its own
// envelope and summed with its gain; the sum is shaped by the clip's envelope and tremolo. A sum
// louder than full scale is scaled down as a whole, so layering never clips.

#include <atomic>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDescription.h"

namespace engine {

// Deterministic: the same description always gives the same samples. Once `cancel` reads true
// the making stops early and what is returned is unfinished.
SoundClip Synthesize(const SoundDescription& description,
                     const std::atomic<bool>* cancel = nullptr);

// The envelope's level `time` seconds into a span of `length` seconds.
float EnvelopeLevel(const Envelope& envelope, float time, float length);

}  // namespace engine
