#pragma once

namespace engine {

class Runtime;

// Registers the effect components ("ParticleEffect", "Animator") for templates.
void InstallEffects(Runtime& runtime);

}  // namespace engine
