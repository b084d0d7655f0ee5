/*
 * Makes the drawing components known to the registry by name and adds the render system for the
 * Render phase; finding that system already there ends the call early.
 */
#include "engine/render/InstallRender.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StarfieldBackground.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void InstallRender(Runtime& runtime) {
  if (runtime.Find<RenderSystem>()) return;
  runtime.Registry().Register<MeshRenderer>("MeshRenderer");
  runtime.Registry().Register<StarfieldBackground>("Starfield");
  runtime.AddSubsystem<RenderSystem>({FramePhase::Render});
}

}  // namespace engine
