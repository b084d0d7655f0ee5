#include "engine/render/ParticleDrawing.h"

#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"

namespace engine {

void SubmitParticles(Renderer& renderer, std::span<const Particle> particles) {
  for (const Particle& particle : particles) {
    renderer.SubmitBillboard(particle.Position, particle.Size, particle.Color, BlendMode::Additive);
  }
}

void SubmitParticleEffects(Renderer& renderer, const Scene& scene) {
  // Effects do not announce themselves, so they are looked up each frame.
  for (const ParticleEffect* effect : scene.FindComponents<ParticleEffect>()) {
    if (effect->GetGameObject().ActiveInHierarchy()) SubmitParticles(renderer, effect->Particles());
  }
}

}  // namespace engine
