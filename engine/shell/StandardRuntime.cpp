#include "engine/shell/StandardRuntime.h"

#include "engine/audio/InstallAudio.h"
#include "engine/fx/Effects.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/platform/DeviceRequests.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRender.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InstallUi.h"

namespace engine {

namespace {

// Long clips are made beside the game so that the first frame does not wait for them; the
// browser build runs on one thread and makes them a slice a frame. A browser keeps sound off
// until the page is touched: its output opens then.
#ifdef __EMSCRIPTEN__
constexpr ClipMaking kClipMaking = ClipMaking::Sliced;
constexpr DeviceOpening kDeviceOpening = DeviceOpening::FirstInput;
#else
constexpr ClipMaking kClipMaking = ClipMaking::Worker;
constexpr DeviceOpening kDeviceOpening = DeviceOpening::FirstSound;
#endif

}  // namespace

void InstallStandardSubsystems(Runtime& runtime, AudioOutput sound) {
  runtime.AddSubsystem<InputPump>({FramePhase::Input});
  InstallAudio(runtime, sound, kClipMaking, kDeviceOpening);
  InstallPhysics(runtime);
  InstallTweens(runtime);
  InstallEffects(runtime);
  runtime.AddSubsystem<RenderSurface>({FramePhase::Render});
  runtime.AddSubsystem<DeviceRequests>({}, runtime.GetLog());
  runtime.Registry().Register<Camera>("Camera");
  InstallRender(runtime);
  InstallUi(runtime);
}

}  // namespace engine
