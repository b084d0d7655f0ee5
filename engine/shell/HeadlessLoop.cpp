#include <memory>

#include "engine/platform/RenderSurface.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/ExitStatus.h"
#include "engine/shell/FrameOutputs.h"
#include "engine/shell/FramePace.h"
#include "engine/shell/RunLoop.h"
#include "engine/shell/SignalCleanup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RunResult RunHeadless(Runtime& runtime, const Options& options) {
  RemoveUnfinishedFilesOnSignal();
  RenderSurface* surface = runtime.Find<RenderSurface>();
  // Only frames someone asked to see are drawn, in SDL's software renderer; --render-all draws
  // every frame there, to measure drawing without a window.
  std::unique_ptr<SoftwareTarget> target;
  if (!options.Screenshots.empty() || options.RenderAll)
    target = std::make_unique<SoftwareTarget>(options.Width, options.Height);
  runtime.Screen() = {options.Width, options.Height, options.PixelRatio.value_or(1.0f),
                      options.SafeArea.value_or(SafeInsets{})};
  const std::uint64_t lastFrame = options.Frames.value_or(kHeadlessFrameCap);
  // A record replayed ends where the run it recorded ended.
  while (runtime.Time().Frame < lastFrame && !runtime.QuitRequested() &&
         !RecordPlayedOut(runtime)) {
    const bool draw =
        target && (options.RenderAll || WantsScreenshot(options, runtime.Time().Frame + 1));
    SDL_Renderer* renderer = draw ? target->Renderer() : nullptr;
    if (surface) surface->SetTarget(renderer, options.Width, options.Height);
    PlayNextFrame(runtime, options.Dt);
    std::string error;
    if (!WriteFrameOutputs(runtime, options, renderer, error)) {
      ReleaseUiRendererResources(runtime);
      return {kExitWriteFailed, error};
    }
  }
  // The interface's textures belong to the software target, which goes before the runtime.
  ReleaseUiRendererResources(runtime);
  return {};
}

}  // namespace engine
