#pragma once
// A particle effect: a burst at the start of each cycle and a stream at `rate` during it, shot
// out in a cone about the object's local +y. +y rather than +z because the view looks along +z:
// a cone about +z would throw its particles away from the camera.
//
// Particles live in world space (moving the object does not drag the live ones along) in a pool
// of `maxParticles`, fixed when the effect is created or reused: when it is full, new particles are
// not made. Directions are drawn from the runtime's random generator.

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/fx/Particle.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame(float delta) override;
  void OnDestroy() override;
  // Back to a new copy: no particles, not playing, and drawn after the effects that exist.
  void OnReuse() override;

  // Starts a new cycle: the burst at once, then the stream. Restarts a playing effect.
  void Play();
  // Ends emission; live particles live out their lifetimes along the colour ramp.
  void Stop();
  // Removes the live particles at once.
  void Clear();
  bool IsPlaying() const { return _emitting; }

  const std::vector<Particle>& Particles() const { return _particles; }
  std::size_t Capacity() const { return _capacity; }

  float Rate = 0.f;  // particles per second during a cycle
  int Burst = 10;    // particles at the start of a cycle
  float Lifetime = 1.f;
  float Speed = 1.f;
  float Spread = 30.f;  // half-angle of the cone in degrees; 180 throws all round
  float Size = 0.2f;
  glm::vec4 StartColor{1.f, 1.f, 1.f, 1.f};
  glm::vec4 EndColor{1.f, 1.f, 1.f, 0.f};
  // Plays on the object's first active frame, unless code has played or stopped it before.
  bool PlayOnCreate = true;
  // A looping effect starts a new cycle, burst included, at the end of each; with a duration of
  // 0 it streams without end.
  bool Loop = false;
  float Duration = 1.f;  // seconds of a cycle
  int MaxParticles = 100;

 private:
  void TakeCapacity();
  void Age(float delta);
  void Emit(float delta);
  void Spawn(int count);
  // A direction in the cone about +y of `rotation`, the object's world rotation.
  glm::vec3 DrawDirection(const glm::quat& rotation);

  std::vector<Particle> _particles;
  std::size_t _capacity = 0;
  bool _emitting = false;
  bool _controlledByCode = false;
  float _cycleTime = 0.f;
  // Fraction of a particle owed by the stream, carried between frames.
  float _owed = 0.f;
};

}  // namespace engine
