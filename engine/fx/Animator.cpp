/*
 * Plays one clip at a time by writing its target's local pose as the rest pose changed by the
 * sampled values. Bind has to run before anything can play: it fills _bindings in the order of
 * Clips, and one index serves both lists. Fired triggers wait in _pending until OnFrame, which
 * starts their clips and then advances the current one.
 */
#include "engine/fx/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void Animator::DescribeFields(FieldList& fields) {
  fields.Add("clips", Clips);
  fields.Add("defaultClip", DefaultClip);
}

void Animator::Bind() {
  _bindings.clear();
  // Forgotten before the default clip starts, so that Start does not use an index of the old list
  // to put a clip back to rest.
  _current.reset();
  GameObject& self = GetGameObject();
  for (const AnimationClip& clip : Clips) {
    Binding binding;
    GameObject* target = clip.Target.empty() ? &self : self.Find(clip.Target);
    if (!target) {
      GetRuntime().GetLog().Write("Animator on \"" + self.Path() + "\": clip \"" + clip.Name +
                                  "\" names \"" + clip.Target + "\", which is not below it");
    } else {
      const Transform& transform = target->GetTransform();
      binding = {target->TransformRef(), transform.LocalPosition(), transform.LocalRotation(),
                 transform.LocalScale()};
    }
    // A clip without a target still gets its place; leaving it out would shift the bindings of the
    // clips after it.
    _bindings.push_back(binding);
  }
  if (DefaultClip.empty()) return;
  if (const auto clip = ClipNamed(DefaultClip)) {
    Start(*clip);
  } else {
    GetRuntime().GetLog().Write("Animator on \"" + self.Path() + "\": no clip named \"" +
                                DefaultClip + "\" to play first");
  }
}

void Animator::Fire(const std::string& trigger) {
  if (!IsPending(trigger)) _pending.push_back(trigger);
}

void Animator::Reset(const std::string& trigger) {
  std::erase(_pending, trigger);
}

bool Animator::IsPending(const std::string& trigger) const {
  return std::find(_pending.begin(), _pending.end(), trigger) != _pending.end();
}

std::string Animator::CurrentClip() const {
  return _current ? Clips[*_current].Name : "";
}

void Animator::OnFrame(float delta) {
  StartPending();
  Advance(delta);
}

// With several triggers waiting, each matching clip replaces the one before, so only the last is
// seen. Where clips share a trigger, the first in Clips answers.
void Animator::StartPending() {
  for (const std::string& trigger : _pending) {
    const auto clip = std::find_if(Clips.begin(), Clips.end(), [&trigger](const AnimationClip& c) {
      return c.Trigger == trigger;
    });
    if (clip != Clips.end()) Start(static_cast<std::size_t>(clip - Clips.begin()));
  }
  _pending.clear();
}

void Animator::Start(std::size_t clip) {
  // Clips added since the last Bind have no rest pose to start from.
  if (clip >= _bindings.size()) return;
  if (_current && *_current != clip) {
    // What the old clip moved goes back to rest, so clips do not leave each other's poses behind.
    ClipSample rest = Sample(Clips[*_current], 0.f);
    // The sample only tells which channels the clip moves; its values give way to no offset, no
    // turn and a factor of 1.
    if (rest.Position) rest.Position = glm::vec3(0.f);
    if (rest.Rotation) rest.Rotation = glm::vec3(0.f);
    if (rest.Scale) rest.Scale = glm::vec3(1.f);
    Apply(*_current, rest);
  }
  _current = clip;
  _time = 0.f;
  _finished = false;
  _startedThisFrame = true;
}

void Animator::Advance(float delta) {
  if (!_current || _finished) return;
  const AnimationClip& clip = Clips[*_current];
  // A clip shows its first key in the frame it starts.
  if (!_startedThisFrame) _time += delta;
  _startedThisFrame = false;
  const float length = clip.Length();
  if (clip.Loop && length > 0.f) {
    // Keeps the overshoot: at length 0.5, a time of 0.6 goes on from 0.1.
    _time = std::fmod(_time, length);
  } else if (_time >= length) {
    _time = length;
    // The last key is still applied below; later frames return early. A looping clip of length 0
    // ends here too.
    _finished = true;
  }
  Apply(*_current, Sample(clip, _time));
}

// Starts from the rest pose, not the current one, so changes do not add up over frames.
void Animator::Apply(std::size_t clip, const ClipSample& sample) const {
  const Binding& binding = _bindings[clip];
  Transform* target = binding.Target.Get();
  if (!target) return;
  if (sample.Position) target->SetLocalPosition(binding.RestPosition + *sample.Position);
  if (sample.Rotation)
    target->SetLocalRotation(binding.RestRotation * EulerToQuat(*sample.Rotation));
  if (sample.Scale) target->SetLocalScale(binding.RestScale * *sample.Scale);
}

std::optional<std::size_t> Animator::ClipNamed(const std::string& name) const {
  const auto clip = std::find_if(Clips.begin(), Clips.end(),
                                 [&name](const AnimationClip& c) { return c.Name == name; });
  if (clip == Clips.end()) return std::nullopt;
  return static_cast<std::size_t>(clip - Clips.begin());
}

}  // namespace engine
