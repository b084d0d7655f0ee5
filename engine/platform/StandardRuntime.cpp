#include "engine/platform/StandardRuntime.h"

#include "engine/core/Runtime.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"

namespace engine {

void InstallStandardSubsystems(Runtime& runtime) {
  runtime.AddSubsystem<InputPump>({FramePhase::Input});
  runtime.AddSubsystem<RenderSurface>({FramePhase::Render});
  runtime.Registry().Register<Camera>("Camera");
}

}  // namespace engine
