#include "engine/fx/Effects.h"

#include "engine/core/Runtime.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEffect.h"

namespace engine {

void InstallEffects(Runtime& runtime) {
  runtime.Registry().Register<ParticleEffect>("ParticleEffect");
  runtime.Registry().Register<Animator>("Animator");
}

}  // namespace engine
