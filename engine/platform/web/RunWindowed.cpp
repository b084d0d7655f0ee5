#include <emscripten.h>

#include <cstdio>
#include <iostream>

#include "engine/platform/RunLoop.h"
#include "engine/platform/WindowSession.h"

namespace engine {
namespace {

struct BrowserRun {
  WindowSession& Session;
  const ReportRun& Report;
};

void End(const BrowserRun& run, const RunResult& result) {
  emscripten_cancel_main_loop();
  const int status = run.Report(result);
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  emscripten_force_exit(status);
}

void BrowserFrame(void* argument) {
  const BrowserRun& run = *static_cast<const BrowserRun*>(argument);
  if (run.Session.Frame() == WindowSession::FrameOutcome::Ended) End(run, run.Session.Result());
}

}  // namespace

int RunWindowed(Runtime& runtime, const Options& options, const ReportRun& report) {
  WindowSession session(runtime, options);
  if (auto failed = session.Open()) return report(*failed);
  BrowserRun run{session, report};
  // The browser calls a frame at each of its own (the display's rate, none while the page is
  // hidden). This call never returns: the caller's stack, with the runtime, the session and
  // `run`, stays in place for the frames to use until End exits the program.
  emscripten_set_main_loop_arg(BrowserFrame, &run, 0, 1);
  return report(session.Result());
}

}  // namespace engine
