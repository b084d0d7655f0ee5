#pragma once
// The live particle effects of a runtime, so drawing visits them without searching the scene.

#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class ParticleEffect;

class ParticleEffects : public Subsystem {
 public:
  void Add(ParticleEffect& effect) { _live.push_back(&effect); }
  void Remove(const ParticleEffect& effect) { std::erase(_live, &effect); }
  const std::vector<ParticleEffect*>& Live() const { return _live; }

  // Runs in no phase: it only keeps the list.
  void RunPhase(FramePhase, Runtime&) override {}

 private:
  std::vector<ParticleEffect*> _live;
};

}  // namespace engine
