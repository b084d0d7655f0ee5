/*
 * Assembles a runtime from its input, audio, physics, tween, effect, drawing and interface parts,
 * in a fixed order of calls.
 */
#include "engine/platform/StandardRuntime.h"

#include "engine/audio/InstallAudio.h"
#include "engine/core/Runtime.h"
#include "engine/fx/Effects.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRender.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InstallUi.h"

namespace engine {

void InstallStandardSubsystems(Runtime& runtime, AudioOutput sound) {
  runtime.AddSubsystem<InputPump>({FramePhase::Input});
  InstallAudio(runtime, sound);
  InstallPhysics(runtime);
  InstallTweens(runtime);
  InstallEffects(runtime);
  // Its render phase forgets last frame's clear, so if drawers ran before it, their Clear would be
  // skipped.
  runtime.AddSubsystem<RenderSurface>({FramePhase::Render});
  runtime.Registry().Register<Camera>("Camera");
  InstallRender(runtime);
  InstallUi(runtime);
}

}  // namespace engine
