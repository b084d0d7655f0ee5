/*
 * Runs the game in an SDL window until it quits and returns how it ended. Video, window, renderer
 * and interface guard are set up in that order as locals, so they are released in reverse on every
 * return. Each turn of the loop drains SDL's events, measures the time passed, steps the runtime,
 * writes the frame's outputs and presents the picture. Turns without focus stop after the clock is
 * updated.
 */
#include <SDL.h>

#include <ctime>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/WholeFile.h"
#include "engine/platform/DisplayCheck.h"
#include "engine/platform/ExitStatus.h"
#include "engine/platform/FrameOutputs.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/RenderSurface.h"
#include "engine/platform/RunLoop.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

// SDL's video subsystem for the loop's lifetime.
class VideoSession {
 public:
  // SDL counts subsystem starts, so only a start that worked is owed a quit; _ok carries that to
  // the destructor.
  VideoSession() : _ok(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
  ~VideoSession() {
    if (_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  bool Ok() const { return _ok; }

 private:
  bool _ok;
};

// Tries an accelerated renderer first, then software. `vsync` is true only when the first try
// worked, and the loop then leaves the pacing to SDL_RenderPresent. Null means both failed, with
// the reason in SDL_GetError().
std::unique_ptr<SDL_Renderer, RendererDeleter> CreateRenderer(SDL_Window* window, bool& vsync) {
  // GPU-backed where SDL offers it; SDL's software renderer draws the same geometry otherwise.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  vsync = renderer != nullptr;
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return std::unique_ptr<SDL_Renderer, RendererDeleter>(renderer);
}

// Named by the local time, with a number after it when that name is taken: a shot never replaces
// an earlier one, even several in one second.
void SaveScreenshotForPlayer(Runtime& runtime, SDL_Renderer* renderer) {
  Log& log = runtime.GetLog();
  RgbaImage image;
  std::string bytes;
  std::string error;
  // Must run before SDL_RenderPresent, after which SDL does not promise what the back buffer
  // holds.
  if (!ReadPixels(renderer, image, error)) return log.Write("Screenshot failed: " + error);
  if (!EncodePng(image, bytes))
    return log.Write("Screenshot failed: the picture cannot be encoded");
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  // For a stamp S the names tried are voidrift-S.png, voidrift-S-2.png and so on up to
  // voidrift-S-999.png. A taken name is learned from the write's own outcome, not from a check
  // made beforehand.
  for (int copy = 1; copy < 1000; ++copy) {
    const std::string file = std::string("voidrift-") + stamp +
                             (copy > 1 ? "-" + std::to_string(copy) : std::string()) + ".png";
    switch (WriteWholeFile(file, bytes, WhenPresent::KeepTheOld, error)) {
      case WriteOutcome::Written:
        return log.Write("Screenshot saved to " + file);
      case WriteOutcome::Exists:
        // Acts on the for loop, not the switch: the next number is tried.
        continue;
      case WriteOutcome::Failed:
        return log.Write("Screenshot failed: " + file + ": " + error);
    }
  }
  log.Write("Screenshot failed: a thousand shots this second already");
}

struct RendererResourcesGuard {
  Runtime& runtime;
  ~RendererResourcesGuard() { ReleaseUiRendererResources(runtime); }
};

}  // namespace

RunResult RunWindowed(Runtime& runtime, const Options& options) {
  VideoSession video;
  if (!video.Ok())
    return {kExitNoDisplay, std::string("the window system cannot start: ") + SDL_GetError()};
  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow("Voidrift", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                       options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window)
    return {kExitNoDisplay, std::string("the window cannot be opened: ") + SDL_GetError()};
  ReportLostDisplay();
  bool vsync = false;
  auto renderer = CreateRenderer(window.get(), vsync);
  if (!renderer)
    return {kExitNoDisplay, std::string("nothing can draw in the window: ") + SDL_GetError()};
  // Declared after the renderer, so the interface lets go of its textures before it goes.
  RendererResourcesGuard releaseUi{runtime};

  // Either may be null, so each use below is guarded and a runtime without them still steps.
  InputPump* pump = runtime.Find<InputPump>();
  RenderSurface* surface = runtime.Find<RenderSurface>();
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool screenshotWanted = false;
  bool focused = true;

  while (!runtime.QuitRequested()) {
    int width = 0, height = 0;
    // Asked again each turn because F11 or a resize changes it. It is in pixels, which on a
    // high-DPI display can exceed the size the window was created with.
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) runtime.RequestQuit();
      // Repeats are dropped, so holding F11 toggles full screen once instead of flickering.
      if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        if (event.key.keysym.sym == SDLK_F11) {
          const bool full = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        if (event.key.keysym.sym == SDLK_F12) screenshotWanted = true;
      }
      // Events handled above come through here too; the keys are not withheld from translation.
      if (auto input = TranslateEvent(event, width, height)) {
        if (input->Type == InputEvent::Kind::FocusLost) focused = false;
        if (input->Type == InputEvent::Kind::FocusGained) focused = true;
        if (pump) pump->Queue(*input);
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // Subtracted as integers and divided as doubles; turning the large counter values into floats
    // first would lose the small difference between them.
    const float delta = static_cast<float>(static_cast<double>(now - last) / frequency);
    // Moved on before the focus test, so background turns use up their own time and the first step
    // on return sees about one 50 ms wait, not the whole absence.
    last = now;
    if (!focused) {
      // In the background nothing advances; the time away is not counted on return.
      SDL_Delay(50);
      continue;
    }
    if (runtime.Time().SleepTimeout == FrameTime::kNeverSleep) SDL_DisableScreenSaver();
    runtime.Screen() = {width, height};
    if (surface) surface->SetTarget(renderer.get(), width, height);
    runtime.Step(delta);
    std::string error;
    // A failed write ends the run before the frame is presented.
    if (!WriteFrameOutputs(runtime, options, renderer.get(), error))
      return {kExitWriteFailed, error};
    if (screenshotWanted) {
      SaveScreenshotForPlayer(runtime, renderer.get());
      screenshotWanted = false;
    }
    SDL_RenderPresent(renderer.get());
    // Checked after the present, so the last frame counted is also shown.
    if (options.Frames && runtime.Time().Frame >= *options.Frames) break;
    if (!vsync && runtime.Time().TargetFrameRate > 0) {
      // At a target of 50 the budget is 20 ms; a turn that took 5 ms sleeps for 15. A turn over
      // budget does not sleep, and the lost time is not made up later.
      const double budget = 1.0 / runtime.Time().TargetFrameRate;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  return {};
}

}  // namespace engine
