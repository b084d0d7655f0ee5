#pragma once
// Turns a sound description into samples: each part is generated over its span, shaped by its own
// envelope and summed with its gain; the sum is shaped by the clip's envelope and tremolo. A sum
// louder than full scale is scaled down as a whole, so layering never clips.

#include <atomic>
#include <cstddef>
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDescription.h"

namespace engine {

// Makes a clip a slice at a time, so a frame can do a bounded part of the work: the samples are
// the ones Synthesize gives. Holds the description by reference; it must outlive this.
class ClipSynthesis {
 public:
  explicit ClipSynthesis(const SoundDescription& description);
  ~ClipSynthesis();
  ClipSynthesis(const ClipSynthesis&) = delete;
  ClipSynthesis& operator=(const ClipSynthesis&) = delete;

  // Does about `samples` samples' worth of the remaining work; returns how much it did.
  std::size_t Make(std::size_t samples);
  bool Finished() const { return _stage == Stage::Done; }
  // The clip, whole once Finished.
  SoundClip Take();

 private:
  struct PartInProgress;
  enum class Stage { Parts, Shaping, Scaling, Done };
  std::size_t AddParts(std::size_t samples);
  std::size_t ShapeWhole(std::size_t samples);
  std::size_t ScaleDown(std::size_t samples);

  const SoundDescription& _description;
  SoundClip _clip;
  Stage _stage = Stage::Parts;
  std::size_t _nextPart = 0;
  std::unique_ptr<PartInProgress> _part;
  std::size_t _next = 0;  // the next sample of the shaping or scaling pass
  float _peak = 0.0f;
};

// Deterministic: the same description always gives the same samples. Once `cancel` reads true
// the making stops early and what is returned is unfinished.
SoundClip Synthesize(const SoundDescription& description,
                     const std::atomic<bool>* cancel = nullptr);

// The envelope's level `time` seconds into a span of `length` seconds.
float EnvelopeLevel(const Envelope& envelope, float time, float length);

}  // namespace engine
