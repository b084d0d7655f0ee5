/*
 * Feeds live particles to the renderer as billboards; they reach the screen when the renderer is
 * flushed.
 */
#include "engine/render/ParticleDrawing.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleEffects.h"

namespace engine {

void SubmitParticles(Renderer& renderer, std::span<const Particle> particles) {
  for (const Particle& particle : particles) {
    renderer.SubmitBillboard(particle.Position, particle.Size, particle.Color, BlendMode::Additive);
  }
}

// Call between the renderer's BeginFrame and Flush, since billboards are projected with that
// frame's camera.
void SubmitParticleEffects(Renderer& renderer, const ParticleEffects& effects) {
  for (const ParticleEffect* effect : effects.Live()) {
    if (effect->GetGameObject().ActiveInHierarchy()) SubmitParticles(renderer, effect->Particles());
  }
}

}  // namespace engine
