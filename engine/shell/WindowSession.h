#pragma once
// The game in a window, one frame at a time: the window and renderer, the platform's events into
// the input pump, the frame's step and outputs. The desktop calls Frame() in a loop; the browser
// calls it from its own frame callback.

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/shell/CommandLine.h"
#include "engine/shell/RunLoop.h"

namespace engine {

class InputPump;
class RenderSurface;
class Runtime;

class WindowSession {
 public:
  WindowSession(Runtime& runtime, const Options& options);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Opens the window; the result when it cannot.
  std::optional<RunResult> Open();

  enum class FrameOutcome { Stepped, InBackground, Ended };
  // One pass: events, then a step unless the window is in the background. Once Ended, Result()
  // says how; a broken data file met during the step ends the session with status 3.
  FrameOutcome Frame();
  const RunResult& Result() const { return _result; }

  // Seconds to wait before the next Frame() so a window without vsync keeps the target rate.
  double SecondsToNextFrame() const;

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  };

  // Returns whether the window was in the background at any moment since the last pass.
  bool PollEvents(int width, int height);
  FrameOutcome Step(int width, int height);

  Runtime& _runtime;
  const Options& _options;
  bool _videoStarted = false;
  std::unique_ptr<SDL_Window, WindowDeleter> _window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
  bool _vsync = false;
  InputPump* _pump = nullptr;
  RenderSurface* _surface = nullptr;
  Uint64 _last = 0;
  Uint64 _frameStart = 0;
  bool _focused = true;
  bool _screenshotWanted = false;
  RunResult _result;
};

}  // namespace engine
