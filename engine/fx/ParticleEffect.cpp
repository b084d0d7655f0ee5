#include "engine/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffects.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void ParticleEffect::DescribeFields(FieldList& fields) {
  fields.Add("rate", Rate);
  fields.Add("burst", Burst);
  fields.Add("lifetime", Lifetime);
  fields.Add("speed", Speed);
  fields.Add("spread", Spread);
  fields.Add("size", Size);
  fields.Add("startColor", StartColor);
  fields.Add("endColor", EndColor);
  fields.Add("playOnCreate", PlayOnCreate);
  fields.Add("loop", Loop);
  fields.Add("duration", Duration);
  fields.Add("maxParticles", MaxParticles);
}

void ParticleEffect::OnCreate() {
  TakeCapacity();
  if (auto* live = GetRuntime().Find<ParticleEffects>()) live->Add(*this);
}

void ParticleEffect::OnReuse() {
  TakeCapacity();
  _particles.clear();
  _emitting = false;
  _controlledByCode = false;
  _cycleTime = 0.f;
  _owed = 0.f;
  // A new copy would be drawn last; keeping the old place would change the drawing order.
  if (auto* live = GetRuntime().Find<ParticleEffects>()) {
    live->Remove(*this);
    live->Add(*this);
  }
}

void ParticleEffect::TakeCapacity() {
  _capacity = static_cast<std::size_t>(std::max(MaxParticles, 0));
  _particles.reserve(_capacity);
}

void ParticleEffect::OnDestroy() {
  if (auto* live = GetRuntime().Find<ParticleEffects>()) live->Remove(*this);
}

void ParticleEffect::OnFirstRun() {
  if (PlayOnCreate && !_controlledByCode) Play();
}

void ParticleEffect::OnFrame(float delta) {
  Age(delta);
  Emit(delta);
}

void ParticleEffect::Play() {
  _controlledByCode = true;
  _emitting = true;
  _cycleTime = 0.f;
  _owed = 0.f;
  Spawn(Burst);
}

void ParticleEffect::Stop() {
  _controlledByCode = true;
  _emitting = false;
}

void ParticleEffect::Clear() {
  _particles.clear();
}

void ParticleEffect::Age(float delta) {
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& particle = _particles[i];
    particle.Age += delta;
    if (particle.Age >= particle.Lifetime) {
      // Swapped out: the order of particles carries no meaning and the pool must not move.
      particle = _particles.back();
      _particles.pop_back();
      continue;
    }
    particle.Position += particle.Velocity * delta;
    particle.Color = glm::mix(StartColor, EndColor, particle.Age / particle.Lifetime);
    ++i;
  }
}

void ParticleEffect::Emit(float delta) {
  if (!_emitting) return;
  const bool endless = Loop && Duration <= 0.f;
  const float streamed = endless ? delta : std::clamp(Duration - _cycleTime, 0.f, delta);
  _owed += Rate * streamed;
  const float whole = std::floor(_owed);
  _owed -= whole;
  Spawn(static_cast<int>(whole));
  if (endless) return;
  _cycleTime += delta;
  if (_cycleTime < Duration) return;
  if (!Loop) {
    _emitting = false;
    return;
  }
  _cycleTime = std::fmod(_cycleTime, Duration);
  Spawn(Burst);
}

void ParticleEffect::Spawn(int count) {
  // Most frames of a stream owe no particle: the world pose is not worth reading then.
  if (count <= 0 || !(Lifetime > 0.f)) return;
  // Read once: the world pose walks up the parents.
  const glm::vec3 origin = GetTransform().Position();
  const glm::quat rotation = GetTransform().Rotation();
  for (int i = 0; i < count && _particles.size() < _capacity; ++i) {
    Particle particle;
    particle.Position = origin;
    particle.Velocity = DrawDirection(rotation) * Speed;
    particle.Size = Size;
    particle.Color = StartColor;
    particle.Lifetime = Lifetime;
    _particles.push_back(particle);
  }
}

glm::vec3 ParticleEffect::DrawDirection(const glm::quat& rotation) {
  // Even over the cap of the sphere: the cosine of the angle from the axis is drawn evenly.
  Random& random = GetRuntime().GetRandom();
  const float halfAngle = glm::radians(std::clamp(Spread, 0.f, 180.f));
  const float cosAngle = random.Range(std::cos(halfAngle), 1.f);
  const float around = random.Range(0.f, glm::two_pi<float>());
  const float sinAngle = std::sqrt(std::max(0.f, 1.f - cosAngle * cosAngle));
  const glm::vec3 local(sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around));
  return rotation * local;
}

}  // namespace engine
