#pragma once
// A sound on a scene object. Template fields: "clip" (a sound description, see
// SoundDescription.h), "volume" 0..1, "loop", "playOnCreate", "delay" seconds, "pitch" (playback
// speed, 1 by default), "maxInstances" (0: no cap).
//
// Its sound stops when its object is destroyed or hidden; showing the object again does not
// resume it. Out-of-range numbers are brought into range when played (volume 0..1, pitch
// 1/16..16, delay from 0). Without an AudioSystem in the runtime a source is silent.

#include <cstdint>

#include "engine/audio/SoundDescription.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class SoundSource : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnFirstRun() override;
  void OnDestroy() override;
  // As a new source: what still sounds from before fades out, and it plays as on creation.
  void OnReuse() override;

  // Starts a voice after `Delay`; one-shots overlap (capped by MaxInstances across every source
  // of the same clip), a looping source already sounding keeps its voice. Nothing happens while
  // the object is hidden.
  void Play();
  // Fades out every voice of this source.
  void Stop();
  // True from Play until its sound has ended or been stopped, the delay included.
  bool IsPlaying() const;

  SoundDescription Clip;
  float Volume = 1.0f;
  bool Loop = false;
  // Plays as soon as the object is active: on creation, or on its first active frame.
  bool PlayOnCreate = true;
  float Delay = 0.0f;
  float Pitch = 1.0f;
  // At most this many voices of this clip sound at once; a new one fades out the oldest.
  int MaxInstances = 0;

 private:
  AudioSystem* System() const;

  std::uint64_t _id = 0;
  // Code that played or stopped the source before its first frame has the say.
  bool _controlledByCode = false;
};

}  // namespace engine
