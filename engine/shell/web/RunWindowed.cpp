#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/shell/RunLoop.h"
#include "engine/shell/WindowSession.h"

namespace engine {
namespace {

struct BrowserRun {
  std::shared_ptr<const void> KeepAlive;
  Runtime& Game;
  std::unique_ptr<WindowSession> Session;
  ReportRun Report;
};

// Exits without tearing the window down, so the canvas keeps the last picture.
void End(const BrowserRun& run) {
  emscripten_cancel_main_loop();
  const int status = run.Report(run.Session->Result());
  std::fflush(nullptr);
  emscripten_force_exit(status);
}

void BrowserFrame(void* argument) {
  const BrowserRun& run = *static_cast<const BrowserRun*>(argument);
  const std::uint64_t before = run.Game.Time().Frame;
  const WindowSession::FrameOutcome outcome = run.Session->Frame();
  const std::uint64_t frame = run.Game.Time().Frame;
  // The page counts frames (its loading screen, its tests and benchmarks wait on them).
  if (frame != before) {
    EM_ASM(
        {
          if (Module.onFrame) Module.onFrame($0);
        },
        static_cast<double>(frame));
  }
  if (outcome == WindowSession::FrameOutcome::Ended) End(run);
}

}  // namespace

int RunWindowed(Runtime& runtime, const Options& options, const ReportRun& report,
                std::shared_ptr<const void> keepAlive) {
  auto session = std::make_unique<WindowSession>(runtime, options);
  if (auto failed = session->Open()) return report(*failed);
  // The browser calls a frame at each of its own (the display's rate, none while the page is
  // hidden), after main() has returned. The frames own the run from here on; End exits the
  // program without freeing it.
  auto run = std::make_unique<BrowserRun>(
      BrowserRun{std::move(keepAlive), runtime, std::move(session), report});
  emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, 0);
  return 0;
}

}  // namespace engine
