#pragma once

#include <span>

#include "engine/fx/Particle.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleEffects;

// Each particle as an additive camera-facing square of its size and colour.
void SubmitParticles(Renderer& renderer, std::span<const Particle> particles);

// The live particles of every particle effect whose object is shown.
void SubmitParticleEffects(Renderer& renderer, const ParticleEffects& effects);

}  // namespace engine
