/*
 * Ties a scene object to the AudioSystem: the component holds the settings, takes a source id when
 * it first plays, and uses that id to stop and query its voices. OnCreate, OnReuse and OnFirstRun
 * decide whether it starts by itself.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void SoundSource::DescribeFields(FieldList& fields) {
  fields.Add("clip", Clip);
  fields.Add("volume", Volume);
  fields.Add("loop", Loop);
  fields.Add("playOnCreate", PlayOnCreate);
  fields.Add("delay", Delay);
  fields.Add("pitch", Pitch);
  fields.Add("maxInstances", MaxInstances);
}

void SoundSource::OnCreate() {
  if (PlayOnCreate && GetGameObject().ActiveInHierarchy()) Play();
}

void SoundSource::OnReuse() {
  // Must come before the id is cleared, or the old voices could no longer be reached.
  Stop();
  // A new source id: the old one's voices are no longer this source's.
  _id = 0;
  // Stop has just set this; left true, it would keep an object reused while hidden from playing on
  // its first run.
  _controlledByCode = false;
  if (PlayOnCreate && GetGameObject().ActiveInHierarchy()) Play();
}

void SoundSource::OnFirstRun() {
  // Hidden at creation: the first active frame is where it begins.
  if (PlayOnCreate && !_controlledByCode) Play();
}

void SoundSource::OnDestroy() {
  Stop();
}

AudioSystem* SoundSource::System() const {
  return GetRuntime().Find<AudioSystem>();
}

void SoundSource::Play() {
  // Set ahead of the early return, so even a Play refused on a hidden object stops OnFirstRun from
  // playing.
  _controlledByCode = true;
  AudioSystem* system = System();
  if (!system || !IsAlive() || !GetGameObject().ActiveInHierarchy()) return;
  if (_id == 0) _id = system->NewSourceId();
  if (Loop && system->IsSourcePlaying(_id)) return;
  PlayRequest request;
  request.Source = _id;
  request.Owner = GetGameObject().AsRef();
  request.Volume = Volume;
  request.Pitch = Pitch;
  request.Loop = Loop;
  request.Delay = Delay;
  request.MaxInstances = MaxInstances;
  system->Play(Clip, request);
}

void SoundSource::Stop() {
  _controlledByCode = true;
  AudioSystem* system = System();
  if (system && _id != 0) system->StopSource(_id);
}

bool SoundSource::IsPlaying() const {
  const AudioSystem* system = System();
  return system && _id != 0 && system->IsSourcePlaying(_id);
}

}  // namespace engine
