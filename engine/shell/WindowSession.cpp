/*
 * Runs the game in an SDL window, one pass at a time. Open() must succeed before Frame() is
 * called; each pass then polls events into the input pump and, if the window has focus, steps the
 * runtime, writes the outputs and presents the picture. Two counter readings carry the timing: one
 * marks the start of this pass, the other the start of the last step. Failures during a step are
 * kept in the result, which the caller reads once a pass returns Ended.
 */
#include "engine/shell/WindowSession.h"

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/FatalError.h"
#include "engine/platform/DisplayMetrics.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/PlayerPictures.h"
#include "engine/platform/RenderSurface.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/DisplayCheck.h"
#include "engine/shell/ExitStatus.h"
#include "engine/shell/FrameOutputs.h"
#include "engine/shell/FramePace.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr Uint64 kNominalFrameRate = 60;

// `vsync` is true only if the accelerated renderer was created; SecondsToNextFrame relies on it to
// decide whether to pace frames itself. Null comes back when the software renderer fails too.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool& vsync) {
  // GPU-backed where SDL offers it; SDL's software renderer draws the same geometry otherwise.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  vsync = renderer != nullptr;
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// Each outcome goes to the log and none stops the game, because a picture the player asked for is
// not an output of the run.
void SaveScreenshotForPlayer(Runtime& runtime, SDL_Renderer* renderer, const std::string& command) {
  Log& log = runtime.GetLog();
  RgbaImage image;
  std::string bytes;
  std::string error;
  if (!ReadPixels(renderer, image, error)) return log.Write("Screenshot failed: " + error);
  if (!EncodePng(image, bytes))
    return log.Write("Screenshot failed: the picture cannot be encoded");
  if (auto file = SavePicture(bytes, PicturesFolder(command), command, std::time(nullptr), error))
    return log.Write("Screenshot saved to " + file->string());
  log.Write("Screenshot failed: " + error);
}

}  // namespace

// Both arguments are kept as references, so they must outlive the session; the destructor still
// uses the runtime.
WindowSession::WindowSession(Runtime& runtime, const Options& options)
    : _runtime(runtime), _options(options) {}

WindowSession::~WindowSession() {
  // The interface lets go of its textures before the renderer goes.
  if (_renderer) ReleaseUiRendererResources(_runtime);
  // The renderer belongs to the window, and both need SDL's video, so they go in this order. After
  // an Open() that failed halfway the missing ones are null and are skipped.
  _renderer.reset();
  _window.reset();
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::optional<RunResult> WindowSession::Open() {
  _videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!_videoStarted)
    return RunResult{kExitNoDisplay,
                     std::string("the window system cannot start: ") + SDL_GetError()};
  _window.reset(SDL_CreateWindow(_options.App.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, _options.Width, _options.Height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!_window)
    return RunResult{kExitNoDisplay, std::string("the window cannot be opened: ") + SDL_GetError()};
  ReportLostDisplay(_options.App.Command);
  _renderer.reset(CreateRenderer(_window.get(), _vsync));
  if (!_renderer)
    return RunResult{kExitNoDisplay,
                     std::string("nothing can draw in the window: ") + SDL_GetError()};
  _pump = _runtime.Find<InputPump>();
  _surface = _runtime.Find<RenderSurface>();
  // The first step's time is measured from here, so creating the window is not counted in it.
  _last = SDL_GetPerformanceCounter();
  return std::nullopt;
}

bool WindowSession::PollEvents(int width, int height) {
  // Starts true if focus was already lost, and is set again on a loss below, so losing and
  // regaining focus within one poll still counts as having been away.
  bool away = !_focused;
  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(_window.get(), &points, &pointsHigh);
  // Mouse positions come in window points, while the game works in pixels: a window 800 points
  // wide with 1600 pixels gives a scale of 2. A size of zero falls back to 1 to avoid dividing by
  // it.
  const glm::vec2 mouseScale =
      points > 0 && pointsHigh > 0
          ? glm::vec2(static_cast<float>(width) / static_cast<float>(points),
                      static_cast<float>(height) / static_cast<float>(pointsHigh))
          : glm::vec2(1.0f);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) _runtime.RequestQuit();
    // Key repeats are skipped, so holding F11 does not flip the window back and forth. The key
    // still goes on to the translation below.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
      if (event.key.keysym.sym == SDLK_F11) {
        const bool full = SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(_window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
      if (event.key.keysym.sym == SDLK_F12) _screenshotWanted = true;
    }
    if (auto input = TranslateEvent(event, width, height, mouseScale)) {
      if (input->Type == InputEvent::Kind::FocusLost) {
        _focused = false;
        away = true;
      }
      if (input->Type == InputEvent::Kind::FocusGained) _focused = true;
      if (_pump) _pump->Queue(*input);
    }
  }
  return away;
}

WindowSession::FrameOutcome WindowSession::Frame() {
  if (_runtime.QuitRequested()) return FrameOutcome::Ended;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
  const bool away = PollEvents(width, height);
  // Taken after polling, so time spent on events falls into the next step's delta.
  _frameStart = SDL_GetPerformanceCounter();
  // `_last` is left alone here; the return from the background replaces it below.
  if (!_focused) return FrameOutcome::InBackground;
  // Time in the background is not counted on return, however long frames stopped for (a hidden
  // page gets none): the first step back is one nominal frame.
  if (away) _last = _frameStart - SDL_GetPerformanceFrequency() / kNominalFrameRate;
  // These errors mean broken data or files, and become a result with its own exit status; other
  // exceptions pass on to the caller.
  try {
    return Step(width, height);
  } catch (const TemplateError& e) {
    _result = {kExitBrokenInstallation, e.what()};
  } catch (const ResourceError& e) {
    _result = {kExitBrokenInstallation, e.what()};
  } catch (const FatalError& e) {
    _result = {kExitBrokenInstallation, e.what()};
  } catch (const std::filesystem::filesystem_error& e) {
    _result = {kExitBrokenInstallation, e.what()};
  }
  return FrameOutcome::Ended;
}

WindowSession::FrameOutcome WindowSession::Step(int width, int height) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // A frame time given in the options replaces the measured one, so steps do not depend on the
  // machine's speed.
  const float delta =
      _options.DtGiven ? _options.Dt
                       : static_cast<float>(static_cast<double>(_frameStart - _last) / frequency);
  _last = _frameStart;
  if (_runtime.Time().SleepTimeout == FrameTime::kNeverSleep) SDL_DisableScreenSaver();
  const DisplayMetrics display = ReadDisplayMetrics(_window.get(), width);
  const ScreenSize own{width, height, _options.PixelRatio.value_or(display.PixelRatio),
                       _options.SafeArea.value_or(display.Safe)};
  // A replay plays on the recorded screen, drawn scaled into the window.
  const std::optional<ScreenSize> recorded = RecordedScreen(_runtime);
  const ScreenSize screen = recorded.value_or(own);
  // A logical size of 0 by 0 turns SDL's scaling off, which restores normal drawing once frames
  // have no recorded screen.
  SDL_RenderSetLogicalSize(_renderer.get(), recorded ? screen.Width : 0,
                           recorded ? screen.Height : 0);
  // The screen and the drawing target must be set before the frame is played, since the frame's
  // steps and drawing use them.
  _runtime.Screen() = screen;
  if (_surface) _surface->SetTarget(_renderer.get(), screen.Width, screen.Height);
  PlayNextFrame(_runtime, delta);
  std::string error;
  // Outputs and the player's screenshot are taken before presenting, because SDL does not promise
  // the back buffer's contents afterwards.
  if (!WriteFrameOutputs(_runtime, _options, _renderer.get(), error)) {
    _result = {kExitWriteFailed, error};
    return FrameOutcome::Ended;
  }
  if (_screenshotWanted) {
    SaveScreenshotForPlayer(_runtime, _renderer.get(), _options.App.Command);
    _screenshotWanted = false;
  }
  SDL_RenderPresent(_renderer.get());
  // The end is tested after presenting, so the last frame is still shown.
  if (_options.Frames && _runtime.Time().Frame >= *_options.Frames) return FrameOutcome::Ended;
  if (RecordPlayedOut(_runtime)) return FrameOutcome::Ended;
  return _runtime.QuitRequested() ? FrameOutcome::Ended : FrameOutcome::Stepped;
}

double WindowSession::SecondsToNextFrame() const {
  // In the background events are polled about 20 times a second instead of in a busy loop.
  if (!_focused) return 0.05;
  if (_vsync || _runtime.Time().TargetFrameRate <= 0) return 0.0;
  // With a target of 50 the budget is 0.02 s; a pass that took 0.005 s leaves 0.015 s to wait, and
  // one that took longer leaves none.
  const double budget = 1.0 / _runtime.Time().TargetFrameRate;
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - _frameStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  return spent < budget ? budget - spent : 0.0;
}

}  // namespace engine
