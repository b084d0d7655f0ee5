/*
 * Makes the effect components known to a runtime once; the ParticleEffects subsystem, when already
 * there, shows that the work is done.
 */
#include "engine/fx/Effects.h"

#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleEffects.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void InstallEffects(Runtime& runtime) {
  if (runtime.Find<ParticleEffects>()) return;
  runtime.AddSubsystem<ParticleEffects>({});
  runtime.Registry().Register<ParticleEffect>("ParticleEffect");
  runtime.Registry().Register<Animator>("Animator");
}

}  // namespace engine
